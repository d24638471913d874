// The master volume as the tests see it: the speakers line of mixer device 0, read and written
// from the test process (the player shares the same mixer).
#pragma once

#include <cstdint>

namespace e2e {

bool readMasterVolume(uint32_t& value);
bool writeMasterVolume(uint32_t value);

}  // namespace e2e
