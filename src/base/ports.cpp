/*
 * Builds the one shared Ports on first use, with both pointers null until they are set.
 */
#include "base/ports.h"

namespace hm {

Ports& ports() {
  static Ports instance;
  return instance;
}

}  // namespace hm
