// Intro-play mode: leave each track after this many seconds; 0 = off. Memory only.
#pragma once

namespace hm {

extern int introSeconds;

}  // namespace hm
