// The caption's buttons are glyphs of the Marlett font ("r" is the close button's cross): when
// the font is missing, the letters themselves show in the caption.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(CaptionFont, MarlettIsFoundAndSelected) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  LOGFONTA wanted = {};
  wanted.lfCharSet = SYMBOL_CHARSET;
  lstrcpyA(wanted.lfFaceName, "Marlett");
  int found = 0;
  EnumFontFamiliesExA(
      dc, &wanted,
      [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count) CALLBACK -> int {
        ++*reinterpret_cast<int*>(count);
        return 1;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  EXPECT_GT(found, 0);

  // Selected by name it is itself, not a stand-in, and it has a glyph for the close button.
  wanted.lfHeight = -16;
  HFONT font = CreateFontIndirectA(&wanted);
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  EXPECT_EQ(std::string(face), "Marlett");
  WORD glyph = 0;
  EXPECT_EQ(GetGlyphIndicesA(dc, "r", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS), 1u);
  EXPECT_NE(glyph, 0xFFFF);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
