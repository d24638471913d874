// skin.cfg: the skin picture's name and where the status text goes on it.
#pragma once

#include <cstddef>
#include <string>

#include "display/panel_layout.h"

namespace hm {

// The picture name fits 255 bytes; a longer one is refused when the skin is loaded.
constexpr std::size_t kSkinNameLimit = 255;

// The default file written when skin.cfg is missing: the byte 60, then
// "skin.bmp\n1\n0,0,100,50," (23 bytes in all).
extern const char kDefaultSkinDescription[];
constexpr std::size_t kDefaultSkinDescriptionBytes = 23;

struct SkinDescription {
  std::string fileName;        // the whole name, however long
  bool statusRectAuto = false;
  PanelRect statusRect;
};

// Reads the bytes of skin.cfg: a format byte (skipped), the name up to LF, the flag byte
// ('1' = automatic placement), then four decimal fields each ended by "," or the end.
SkinDescription parseSkinDescription(const char* bytes, std::size_t size);

// Process-wide skin state, read at set-up.
extern std::string skinFileName;
extern bool statusRectAuto;
extern PanelRect statusRect;

// Set-up: reads skin.cfg from the current directory into the state above, creating it with the
// default content when it is missing. False (after the error message) when it cannot be created.
bool readSkinDescription();

}  // namespace hm
