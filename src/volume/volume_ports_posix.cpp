#include "volume/master_volume.h"

namespace hm {

// There is no mixer natively; tests install a fake one.
void installPlatformVolumePorts(VolumePorts&) {}

}  // namespace hm
