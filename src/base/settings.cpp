#include "base/settings.h"

#include <cstdio>
#include <cstring>

#include "base/file_util.h"
#include "base/ports.h"
#include "base/texts.h"

namespace hm {

Settings settings;
Placement savedPlacement;
bool windowVisible = true;
bool hoverShown = true;
uint32_t windowExStyle = kExToolWindow;

namespace {

const char kPreferenceFile[] = "preference.dat";
const char kPlacementFile[] = "winloc.dat";

// Assembles the word byte by byte, lowest first, so neither the alignment of `p` nor the machine's
// byte order matters; index 3 reads bytes 12 to 15.
int32_t wordAt(const unsigned char* p, int index) {
  const unsigned char* w = p + index * 4;
  return int32_t(uint32_t(w[0]) | (uint32_t(w[1]) << 8) | (uint32_t(w[2]) << 16) |
                 (uint32_t(w[3]) << 24));
}

// The inverse of wordAt: version 60 goes out as the bytes 3C 00 00 00. Shifting an unsigned copy
// keeps negative values well defined.
void putWord(std::string& out, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Both successful paths of readSettings call this right after assigning `settings`; without it the
// visibility flags and the style would still describe the earlier values.
void deriveWindowState() {
  windowVisible = settings.showWindowAtStart != 0;
  hoverShown = windowVisible;
  windowExStyle = windowExStyleFor(settings);
}

}  // namespace

RecordCheck decodeSettings(const void* bytes, std::size_t size, Settings& out) {
  if (size < kSettingsBytes) return RecordCheck::TooShort;
  const auto* p = static_cast<const unsigned char*>(bytes);
  if (wordAt(p, 0) != kSettingsVersion) return RecordCheck::WrongVersion;
  // Decoding goes into a local record, so `out` changes only when the result is Accepted.
  Settings s;
  s.showWindowAtStart = wordAt(p, 1) != 0 ? 1 : 0;
  s.unpauseOnTrackChange = wordAt(p, 2);
  s.smallWindow = wordAt(p, 3) != 0 ? 1 : 0;
  s.ignoreMciErrors = wordAt(p, 4);
  s.trayLeftClickAction = wordAt(p, 5);
  s.trayRightClickAction = wordAt(p, 6);
  s.backgroundColour = {wordAt(p, 7), wordAt(p, 8), wordAt(p, 9)};
  s.textColour = {wordAt(p, 10), wordAt(p, 11), wordAt(p, 12)};
  s.barColour = {wordAt(p, 13), wordAt(p, 14), wordAt(p, 15)};
  s.alwaysOnTop = wordAt(p, 16);
  s.popUpWindow = wordAt(p, 17);
  s.transparentPicture = wordAt(p, 18);
  s.useSkin = wordAt(p, 19);
  s.lockWindowPosition = wordAt(p, 20);
  out = s;
  return RecordCheck::Accepted;
}

std::string encodeSettings(const Settings& s) {
  std::string out;
  out.reserve(kSettingsBytes);
  // The order of this list is the file format and must match the indices in decodeSettings: the
  // version is word 0, lockWindowPosition word 20.
  for (int32_t w : {kSettingsVersion, s.showWindowAtStart, s.unpauseOnTrackChange, s.smallWindow,
                    s.ignoreMciErrors, s.trayLeftClickAction, s.trayRightClickAction,
                    s.backgroundColour.red, s.backgroundColour.green, s.backgroundColour.blue,
                    s.textColour.red, s.textColour.green, s.textColour.blue, s.barColour.red,
                    s.barColour.green, s.barColour.blue, s.alwaysOnTop, s.popUpWindow,
                    s.transparentPicture, s.useSkin, s.lockWindowPosition})
    putWord(out, w);
  return out;
}

uint32_t windowExStyleFor(const Settings& s) {
  // A small window gives 0x80, or 0x88 when always on top; the other kind gives 0x300 or 0x308.
  uint32_t style = s.smallWindow ? kExToolWindow : (kExClientEdge | kExWindowEdge);
  if (s.alwaysOnTop) style |= kExTopmost;
  return style;
}

// The fields are left, top, right and bottom: "10,20,210,100," gives left 10, top 20, width 200
// and height 80. Empty text gives four zeros, not the default size of Placement.
Placement parsePlacement(const char* text, std::size_t size) {
  // Unsigned accumulators wrap where the signed arithmetic of the format would overflow;
  // on every other input the results are the same.
  uint32_t acc[4] = {0, 0, 0, 0};
  std::size_t k = 0;
  bool minus = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char b = text[i];
    if (b == ',') {
      // A minus takes effect only at the comma that closes its field, so the comma formatPlacement
      // puts after the last number is needed to keep a negative bottom negative.
      if (k <= 3 && minus) acc[k] = 0u - acc[k];
      ++k;
      minus = false;
    } else if (k > 3) {
      // after the fourth field
    } else if (b == '-') {
      minus = true;
    } else {
      acc[k] = acc[k] * 10u + uint32_t(int32_t(static_cast<signed char>(b)) - 48);
    }
  }
  Placement p;
  p.left = int32_t(acc[0]);
  p.top = int32_t(acc[1]);
  p.width = int32_t(acc[2] - acc[0]);
  p.height = int32_t(acc[3] - acc[1]);
  return p;
}

std::string formatPlacement(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The longest text is four numbers of 11 characters, such as -2147483648, with four commas: 48
  // characters and the NUL, which fits.
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,", int(left), int(top), int(right),
                int(bottom));
  return text;
}

void readPlacement() {
  // A save killed before its rename leaves its temporary file; the placement is read at every
  // start, the file written only by the save command, so it goes here.
  removeFile(kPlacementTemp);
  std::string bytes;
  if (!readFileBytes(kPlacementFile, bytes, 256)) {
    savedPlacement = Placement{};
    return;
  }
  // Within the first four fields parsePlacement would count a NUL as a digit of value -48, so the
  // text has to end before it.
  std::size_t n = bytes.find('\0');
  if (n == std::string::npos) n = bytes.size();
  savedPlacement = parsePlacement(bytes.data(), n);
}

bool writeSettings(const Settings& s) {
  const std::string record = encodeSettings(s);
  return writeFileAtomically(kPreferenceFile, kPreferenceTemp, record.data(), record.size());
}

SettingsLoad readSettings() {
  std::string bytes;
  if (readFileBytes(kPreferenceFile, bytes, kSettingsBytes)) {
    Settings read;
    switch (decodeSettings(bytes.data(), bytes.size(), read)) {
      case RecordCheck::Accepted:
        settings = read;
        deriveWindowState();
        return settings.showWindowAtStart ? SettingsLoad::Show : SettingsLoad::Hide;
      case RecordCheck::TooShort:
        ports().ui->messageBox(nullptr, texts::kSettingsOutdatedCode1, texts::kCaptionUpdate,
                               kMbOk | kMbIconInformation);
        break;
      case RecordCheck::WrongVersion:
        ports().ui->messageBox(nullptr, texts::kSettingsOutdatedCode2, texts::kCaptionUpdate,
                               kMbOk | kMbIconInformation);
        break;
    }
    // The rejected record is replaced. One that stays and cannot be opened for writing (read-only)
    // cannot be replaced either: without this the defaults ran and the notice came at every start.
    if (!removeFile(kPreferenceFile) && pathExists(kPreferenceFile) && !isFolder(kPreferenceFile)) {
      std::FILE* f = openFile(kPreferenceFile, "r+b");
      if (!f) {
        ports().ui->messageBox(nullptr, texts::kSettingsNotCreated, texts::kCaptionError,
                               kMbOk | kMbIconError);
        return SettingsLoad::Failed;
      }
      std::fclose(f);
    }
  }
  const Settings defaults;
  const std::string record = encodeSettings(defaults);
  // Only a record that cannot be created ends the start (no temporary file, or a folder in
  // the record's place). A write, flush or rename that fails later leaves no half record and
  // is not reported: the program runs with the defaults in memory.
  const WholeWrite written =
      writeWholeFile(kPreferenceFile, kPreferenceTemp, record.data(), record.size());
  if (written == WholeWrite::NotCreated ||
      (written == WholeWrite::NotWritten && isFolder(kPreferenceFile))) {
    ports().ui->messageBox(nullptr, texts::kSettingsNotCreated, texts::kCaptionError,
                           kMbOk | kMbIconError);
    return SettingsLoad::Failed;
  }
  settings = defaults;
  deriveWindowState();
  return SettingsLoad::Show;
}

bool writePlacement(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const std::string text = formatPlacement(left, top, right, bottom);
  if (!writeFileAtomically(kPlacementFile, kPlacementTemp, text.data(), text.size()))
    return false;
  savedPlacement.left = left;
  savedPlacement.top = top;
  // Unsigned subtraction wraps just as in parsePlacement, so the size held in memory equals the
  // one the next readPlacement works out from the file.
  savedPlacement.width = int32_t(uint32_t(right) - uint32_t(left));
  savedPlacement.height = int32_t(uint32_t(bottom) - uint32_t(top));
  return true;
}

}  // namespace hm
