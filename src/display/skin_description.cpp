#include "display/skin_description.h"

#include "base/file_util.h"
#include "base/number_text.h"
#include "base/ports.h"
#include "base/texts.h"
#include "display/texts.h"

namespace hm {

const char kDefaultSkinDescription[] = "<skin.bmp\n1\n0,0,100,50,";
static_assert(sizeof kDefaultSkinDescription - 1 == kDefaultSkinDescriptionBytes);

std::string skinFileName = "skin.bmp";
bool statusRectAuto = true;
PanelRect statusRect{0, 0, 100, 50};

namespace {

// skin.cfg is a few dozen bytes; anything past this is treated as the end of the file.
constexpr std::size_t kSkinFileLimit = 1 << 20;

}  // namespace

SkinDescription parseSkinDescription(const char* bytes, std::size_t size) {
  SkinDescription d;
  std::size_t i = 0;
  if (i < size) ++i;  // the format byte; its value does not matter
  const std::size_t nameStart = i;
  while (i < size && bytes[i] != '\n') ++i;
  d.fileName.assign(bytes + nameStart, i - nameStart);
  if (i < size) ++i;  // the LF
  // A NUL ends a text for the program, whatever follows it in the file.
  const std::size_t nul = d.fileName.find('\0');
  if (nul != std::string::npos) d.fileName.resize(nul);

  d.statusRectAuto = i < size && bytes[i] == '1';
  if (i < size) ++i;

  int* fields[] = {&d.statusRect.left, &d.statusRect.top, &d.statusRect.right,
                   &d.statusRect.bottom};
  for (int* field : fields) {
    const std::size_t start = i;
    while (i < size && bytes[i] != ',') ++i;
    *field = decimalInt(bytes + start, i - start);
    if (i < size) ++i;  // the comma
  }
  return d;
}

bool readSkinDescription() {
  std::string bytes;
  if (!readFileBytes(texts::display::kSkinFile, bytes, kSkinFileLimit)) {
    // Whole to a temporary file, then renamed over: a kill never leaves a half description,
    // which every later start would read as a picture that cannot be loaded.
    const bool written = writeFileAtomically(texts::display::kSkinFile, texts::display::kSkinTempFile,
                                             kDefaultSkinDescription,
                                             kDefaultSkinDescriptionBytes);
    if (!written || !readFileBytes(texts::display::kSkinFile, bytes, kSkinFileLimit)) {
      if (ports().ui)
        ports().ui->messageBox(nullptr, texts::kSkinCfgNotCreated, texts::kCaptionError,
                               kMbOk | kMbIconError);
      return false;
    }
  }
  SkinDescription d = parseSkinDescription(bytes.data(), bytes.size());
  skinFileName = d.fileName;
  statusRectAuto = d.statusRectAuto;
  statusRect = d.statusRect;
  return true;
}

}  // namespace hm
