#include "base/ports.h"

#include "base/text932.h"

namespace hm {

int UiPort::messageBoxWideCaption(WindowHandle owner, const std::string& text,
                                  const std::u16string& caption, unsigned style) {
  return messageBox(owner, text, narrow932(caption), style);
}

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace hm
