/*
 * Gives the wide port methods defaults that convert and call the CP932 ones, and holds the single
 * Ports instance.
 */
#include "base/ports.h"

#include "base/text932.h"

namespace hm {

std::u16string DirectoryPort::currentDirectoryWide(bool* named) {
  if (named) *named = true;
  return widen932(currentDirectory());
}

int UiPort::messageBoxWideCaption(WindowHandle owner, const std::string& text,
                                  const std::u16string& caption, unsigned style) {
  return messageBox(owner, text, narrow932(caption), style);
}

// Built on the first call, with both pointers null.
Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace hm
