// The preferences record (preference.dat) and the window placement (winloc.dat).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hm {

enum TrayAction : int32_t {
  kTrayNone = 0,
  kTrayActivateWindow = 1,
  kTrayShowMenu = 2,
  kTrayPlayNext = 3,
  kTrayPause = 4,
  kTrayExit = 5,
};

struct Colour {
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  // The colour value of the platform: red in the low byte, then green, then blue.
  uint32_t value() const {
    return (uint32_t(red) & 0xFF) | ((uint32_t(green) & 0xFF) << 8) |
           ((uint32_t(blue) & 0xFF) << 16);
  }
};

// Every word of the record but the version, in file order.
struct Settings {
  int32_t showWindowAtStart = 1;
  int32_t unpauseOnTrackChange = 1;
  int32_t smallWindow = 1;
  int32_t ignoreMciErrors = 0;
  int32_t trayLeftClickAction = kTrayActivateWindow;
  int32_t trayRightClickAction = kTrayShowMenu;
  Colour backgroundColour{200, 200, 200};
  Colour textColour{0, 0, 0};
  Colour barColour{100, 100, 255};
  int32_t alwaysOnTop = 0;
  int32_t popUpWindow = 1;
  int32_t transparentPicture = 1;
  int32_t useSkin = 0;
  int32_t lockWindowPosition = 0;
};

constexpr int kSettingsWords = 21;
constexpr std::size_t kSettingsBytes = kSettingsWords * 4;
constexpr int32_t kSettingsVersion = 60;

constexpr uint32_t kExToolWindow = 0x80;
constexpr uint32_t kExTopmost = 0x8;
constexpr uint32_t kExClientEdge = 0x200;
constexpr uint32_t kExWindowEdge = 0x100;

enum class RecordCheck { Accepted, TooShort, WrongVersion };

// Decodes a record; bytes after the 21st word are ignored. The two booleans that the program
// holds as 0 or 1 are normalised; every other word is kept as read.
RecordCheck decodeSettings(const void* bytes, std::size_t size, Settings& out);
// The 84 bytes of the record, word 0 always the version.
std::string encodeSettings(const Settings& settings);
uint32_t windowExStyleFor(const Settings& settings);

struct Placement {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 200;
  int32_t height = 80;
};

// winloc.dat's text (already cut at the first NUL) to a placement.
Placement parsePlacement(const char* text, std::size_t size);
std::string formatPlacement(int32_t left, int32_t top, int32_t right, int32_t bottom);

// Process-wide settings state.
extern Settings settings;
extern Placement savedPlacement;
extern bool windowVisible;
extern bool hoverShown;
extern uint32_t windowExStyle;

enum class SettingsLoad { Show, Hide, Failed };

// The temporary files of the whole-file rewrites of preference.dat and winloc.dat.
inline constexpr char kPreferenceTemp[] = "preference.tmp";
inline constexpr char kPlacementTemp[] = "winloc.tmp";

// Reads winloc.dat from the current directory into savedPlacement.
void readPlacement();
// Reads preference.dat from the current directory, replacing an unusable one with the defaults.
SettingsLoad readSettings();
// Rewrites preference.dat whole from `settings`.
bool writeSettings(const Settings& settings);
// Writes winloc.dat; false when it cannot be written (savedPlacement then stays).
bool writePlacement(int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace hm
