// The text crossing: CP932 named for every conversion and comparison, whatever code page the
// system uses, and paths the system gives turned into ones the program's files can hold.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "base/text932.h"
#include "base/wide_win32.h"
#include "support/win_files.h"

namespace {

TEST(Text932, NarrowingTellsWhetherTheTextCameThroughWhole) {
  struct Case {
    std::wstring wide;
    const char* bytes;
    bool whole;
  } cases[] = {
      {L"Sine A.wav", "Sine A.wav", true},
      {L"\u591c\u660e\u3051.wav", "\x96\xe9\x96\xbe\x82\xaf.wav", true},  // 夜明け.wav
      {L"\uff71\uff72", "\xb1\xb2", true},                                // half-width ｱｲ
      {L"\ub178\ub798.wav", "??.wav", false},                             // 노래: no best fit
      {L"Caf\u00e9", "Caf?", false},                                      // é has no CP932 form
      {L"\u00a5", nullptr, false},  // ¥ may map to a byte that widens to another character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hm::narrow(c.wide));
    bool whole = !c.whole;
    const std::string bytes = hm::narrow(c.wide, &whole);
    EXPECT_EQ(whole, c.whole);
    if (c.bytes) EXPECT_EQ(bytes, c.bytes);
    if (c.whole) EXPECT_EQ(hm::wide(bytes), c.wide);
  }
}

TEST(Text932, LeadBytesAndCutsFollowCp932) {
  const char text[] = "\x96\xe9" "a\x82\xaf";  // 夜 a け
  EXPECT_TRUE(hm::isLeadByte932(0x96));
  EXPECT_FALSE(hm::isLeadByte932('a'));
  EXPECT_FALSE(hm::isLeadByte932(0xb1));  // a half-width katakana stands alone
  EXPECT_EQ(hm::nextChar932(text), text + 2);
  EXPECT_EQ(hm::nextChar932(text + 2), text + 3);
  const char lone[] = "\x96";
  EXPECT_EQ(hm::nextChar932(lone), lone + 1) << "a lead byte at the end keeps the NUL";
  // A buffer is filled as the ANSI functions fill it: never half a character.
  char buffer[4];
  EXPECT_EQ(hm::copyNarrow(L"\u591c\u660e\u3051", buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "\x96\xe9");
  EXPECT_EQ(hm::copyNarrow(L"ab\u591c", buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "ab");
}

TEST(Text932, ComparisonsAreTheJapaneseLocalesWhateverTheSystemsLocale) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"abc", "ABC", true},
      {"\x82\x60", "a", true},     // full-width Ａ and a
      {"\xb1", "\x83\x41", true},  // half-width ｱ and ア
      {"\x96\xe9", "\x96\xbe", false},
      {"a", "b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(hm::equalIgnoringCaseAndWidth932(c.a, std::strlen(c.a), c.b, std::strlen(c.b)),
              c.equal);
  }
  EXPECT_TRUE(hm::sameText932("\x96\xe9.wav", "\x96\xe9.wav"));
  EXPECT_FALSE(hm::sameText932("A.wav", "a.wav"));
}

TEST(Text932, PathsTheSystemGivesAreHeldInCp932OrRefused) {
  const std::string base = winfiles::makeTempFolder("harmonaut-paths");
  const std::wstring wideBase = winfiles::widen(base);
  ASSERT_TRUE(winfiles::makeFolderWide(base, L"\u97f3\u697d"));  // 音楽
  ASSERT_TRUE(winfiles::makeFolderWide(base, L"\ub178\ub798"));  // 노래
  struct Case {
    std::wstring path;
    bool held;
    bool asItIs;
  } cases[] = {
      {wideBase + L"\\\u97f3\u697d", true, true},
      {wideBase + L"\\\ub178\ub798", true, false},              // by its short path
      {wideBase + L"\\\ub178\ub798\\new.txt", true, false},     // a file not made yet
      {wideBase + L"\\\ub178\ub798\\\ub178.txt", false, false},  // its own name cannot be held
      {wideBase + L"\\gone\\\ub178\ub798", false, false},        // nothing has a short path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hm::narrow(c.path));
    std::string held = "unchanged";
    EXPECT_EQ(hm::pathIn932(c.path, held), c.held);
    if (!c.held) {
      EXPECT_EQ(held, "unchanged");
      continue;
    }
    bool whole = false;
    hm::narrow(hm::wide(held), &whole);
    EXPECT_TRUE(whole);
    if (c.asItIs) {
      EXPECT_EQ(hm::wide(held), c.path);
    } else {
      // The short path names the same entry: its folder's long form is the original's.
      const std::wstring shortForm = hm::wide(held);
      const std::size_t slash = shortForm.find_last_of(L'\\');
      wchar_t longForm[MAX_PATH] = {};
      const bool isFile = c.path.find(L".txt") != std::wstring::npos;
      const std::wstring folder = isFile ? shortForm.substr(0, slash) : shortForm;
      ASSERT_GT(GetLongPathNameW(folder.c_str(), longForm, MAX_PATH), 0u);
      EXPECT_EQ(std::wstring(longForm), isFile ? c.path.substr(0, c.path.find_last_of(L'\\'))
                                               : c.path);
    }
  }
  winfiles::removeTree(base);
}

TEST(Text932, OnlyThePartsCp932CannotHoldAreShortenedAndShownByTheirLongNames) {
  const std::string base = winfiles::makeTempFolder("harmonaut-long-folder-names");
  const std::string japanese = base + "\\\x89\xb9\x8a\x79 long name";  // 音楽 long name
  ASSERT_TRUE(winfiles::makeFolderWide(base, L"\u97f3\u697d long name"));
  ASSERT_TRUE(winfiles::makeFolderWide(japanese, L"\ub178\ub798 \u00e9t\u00e9"));  // 노래 été
  const std::wstring chosen = winfiles::widen(japanese) + L"\\\ub178\ub798 \u00e9t\u00e9";
  const std::string shortName = winfiles::shortNameOf(japanese, L"\ub178\ub798 \u00e9t\u00e9");
  ASSERT_FALSE(shortName.empty());
  std::string held;
  ASSERT_TRUE(hm::pathIn932(chosen, held));
  EXPECT_EQ(held, japanese + "\\" + shortName);
  // Listed, the stored path shows the folder's own name; a path CP932 holds shows as stored,
  // short names the user wrote included.
  EXPECT_EQ(hm::shownPath(held), chosen);
  EXPECT_EQ(hm::shownPath(japanese), winfiles::widen(japanese));
  wchar_t shortForm[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameW(winfiles::widen(japanese).c_str(), shortForm, MAX_PATH), 0u);
  EXPECT_EQ(hm::shownPath(hm::narrow(shortForm)), std::wstring(shortForm));
  EXPECT_EQ(hm::shownPath("C:\\no~such\\folder"), L"C:\\no~such\\folder");
  winfiles::removeTree(base);
}

}  // namespace
