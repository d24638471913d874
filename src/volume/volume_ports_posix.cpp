#include "base/text932.h"
#include "volume/file_volume.h"
#include "volume/master_volume.h"

namespace hm {

// There is no mixer natively; tests install a fake one.
void installPlatformVolumePorts(VolumePorts&) {}

int platformWideMessageBox(WindowHandle owner, const std::u16string& text,
                           const std::string& caption, unsigned style) {
  return ports().ui->messageBox(owner, narrow932(text), caption, style);
}

}  // namespace hm
