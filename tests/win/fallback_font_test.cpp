// Track names beyond Japanese: the panel draws with a device context's own font (it selects
// none), the tray tip with the status font of the non-client metrics and the dialogs with
// "ＭＳ Ｐゴシック". None of the fonts that stand in for them under Wine has Hangul or the
// pictographs; the font links of the prefix (tools/wine-env.sh) supply them. Each character
// must come out as a glyph of its own, not as the box the font draws for a character it lacks
// (the one drawn for an unassigned code point). Characters beyond U+FFFF (most emoji) Wine 8
// draws as boxes in any font, so the pictographs here are the BMP ones.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int W = 48, H = 32;

struct Character {
  const wchar_t* text;
  const char* what;
};
const Character kCharacters[] = {
    {L"\u3042", "Hiragana A"},      // the font's own
    {L"\ud55c", "Hangul HAN"},      // 한
    {L"\uac00", "Hangul GA"},       // 가
    {L"\u26bd", "soccer ball"},     // ⚽
    {L"\u2705", "white check mark"}, // ✅
    {L"\u2b50", "white medium star"}, // ⭐
};

enum class Font { Panel, TrayTip, Dialog };

class FallbackFont : public testing::TestWithParam<Font> {
 protected:
  void SetUp() override {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    void* b = nullptr;
    section = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &b, nullptr, 0);
    ASSERT_NE(section, nullptr);
    bits = static_cast<uint32_t*>(b);
    oldBitmap = SelectObject(dc, section);

    LOGFONTW wanted = {};
    switch (GetParam()) {
      case Font::Panel:
        return;
      case Font::TrayTip: {
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof metrics;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
        wanted = metrics.lfStatusFont;
        break;
      }
      case Font::Dialog:
        wanted.lfHeight = -12;
        wanted.lfCharSet = SHIFTJIS_CHARSET;
        lstrcpyW(wanted.lfFaceName, L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af");  // ＭＳ Ｐゴシック
        break;
    }
    font = CreateFontIndirectW(&wanted);
    ASSERT_NE(font, nullptr);
    oldFont = SelectObject(dc, font);
  }
  void TearDown() override {
    if (oldFont) SelectObject(dc, oldFont);
    if (font) DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(section);
    DeleteDC(dc);
  }

  // The pixels of `text` drawn black on white.
  std::vector<uint32_t> drawn(const wchar_t* text) {
    GdiFlush();
    for (int i = 0; i < W * H; ++i) bits[i] = 0xFFFFFF;
    RECT r = {0, 0, W, H};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    std::vector<uint32_t> pixels(bits, bits + W * H);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
  static int ink(const std::vector<uint32_t>& pixels) {
    int n = 0;
    for (uint32_t p : pixels) n += p != 0xFFFFFF;
    return n;
  }
  std::string faceName() {
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    char utf8[LF_FACESIZE * 3] = {};
    WideCharToMultiByte(CP_UTF8, 0, face, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
  }

  HDC dc = nullptr;
  HBITMAP section = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
  uint32_t* bits = nullptr;
};

TEST_P(FallbackFont, DrawsHangulAndPictographsAsGlyphsNotAsTheMissingBox) {
  const std::vector<uint32_t> box = drawn(L"\u0378");
  // Without a visible box the comparison below would prove nothing.
  ASSERT_GT(ink(box), 0) << faceName();
  for (const Character& c : kCharacters) {
    const std::vector<uint32_t> glyph = drawn(c.text);
    EXPECT_GT(ink(glyph), 0) << c.what << " in " << faceName();
    EXPECT_TRUE(glyph != box) << c.what << " is drawn as the missing box in " << faceName();
  }
}

INSTANTIATE_TEST_SUITE_P(PanelTrayTipAndDialogs, FallbackFont,
                         testing::Values(Font::Panel, Font::TrayTip, Font::Dialog),
                         [](const testing::TestParamInfo<Font>& info) {
                           return info.param == Font::Panel     ? std::string("Panel")
                                  : info.param == Font::TrayTip ? std::string("TrayTip")
                                                                : std::string("Dialog");
                         });

}  // namespace
