// The manual (ReadMe.htm as it ships) names every menu item with its hotkey, as the program's
// own text catalogue has them, so that it cannot drift from the program.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/texts.h"
#include "catalogue/texts.h"
#include "catalogue/track_table.h"
#include "support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
  bool exists = false;
  std::string bytes = testsupport::readAll(path, &exists);
  EXPECT_TRUE(exists) << path;
  return bytes;
}

// CP932 to UTF-8; false when a byte sequence is not CP932.
bool decodeCp932(const std::string& in, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(in.size() * 3 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = &out[0];
  std::size_t dstLeft = out.size();
  const std::size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1) || srcLeft != 0) return false;
  out.resize(out.size() - dstLeft);
  return true;
}

// The string constants of one namespace block of a texts header, by name.
std::map<std::string, std::string> constantsOf(const std::string& header, const std::string& ns) {
  std::map<std::string, std::string> found;
  std::size_t at = header.find("namespace " + ns + " {");
  if (at == std::string::npos) return found;
  const std::size_t end = header.find("\n}", at);
  const std::string marker = "inline constexpr char ";
  while ((at = header.find(marker, at)) != std::string::npos && at < end) {
    at += marker.size();
    const std::string name = header.substr(at, header.find('[', at) - at);
    std::string value;
    std::size_t i = header.find('=', at) + 1;
    for (; i < header.size() && header[i] != ';'; ++i) {
      if (header[i] != '"') continue;
      for (++i; i < header.size() && header[i] != '"'; ++i) {
        char c = header[i];
        if (c == '\\') {
          const char e = header[++i];
          c = e == 't' ? '\t' : e == 'n' ? '\n' : e;
        }
        value += c;
      }
    }
    found[name] = value;
    at = i;
  }
  return found;
}

std::string visibleText(const std::string& html) {
  std::string text;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const std::size_t close = html.find('>', i);
      if (close == std::string::npos) break;
      i = close;
      text += ' ';
      continue;
    }
    if (html[i] == '&') {
      static const std::pair<const char*, const char*> kEntities[] = {
          {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}};
      bool decoded = false;
      for (const auto& e : kEntities) {
        if (html.compare(i, std::char_traits<char>::length(e.first), e.first) == 0) {
          text += e.second;
          i += std::char_traits<char>::length(e.first) - 1;
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    text += html[i];
  }
  // One space for each run of white space, none at the ends.
  std::string collapsed;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (space) {
      if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
    } else {
      collapsed += c;
    }
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

// The visible text of every cell of every table row.
std::vector<std::vector<std::string>> tableRows(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while ((at = html.find("<tr", at)) != std::string::npos) {
    const std::size_t end = html.find("</tr>", at);
    if (end == std::string::npos) break;
    std::vector<std::string> cells;
    std::size_t c = at;
    while ((c = html.find("<t", c + 1)) != std::string::npos && c < end) {
      if (html[c + 2] != 'd' && html[c + 2] != 'h') continue;
      const std::size_t open = html.find('>', c) + 1;
      std::size_t close = html.find("</t", open);
      if (close > end) close = end;
      cells.push_back(visibleText(html.substr(open, close - open)));
      c = close;
    }
    rows.push_back(cells);
    at = end;
  }
  return rows;
}

// A menu text as the user sees it: the mnemonic marker "&" gone ("&&" stands for one "&").
std::string withoutMnemonic(const std::string& label) {
  std::string shown;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      if (i + 1 < label.size() && label[i + 1] == '&') shown += '&', ++i;
      continue;
    }
    shown += label[i];
  }
  return shown;
}

struct MenuText {
  std::string source;  // where it comes from, for the failure message
  std::string text;
};

std::vector<MenuText> programMenuTexts() {
  const std::string header = readFile(std::string(HARMONAUT_SOURCE_DIR) + "/src/base/texts.h");
  const auto menu = constantsOf(header, "hm::texts::menu");
  // The reader of the header agrees with the compiler.
  EXPECT_EQ(menu.at("kNextTrack"), hm::texts::menu::kNextTrack);
  EXPECT_EQ(menu.at("kVolumeDialog"), hm::texts::menu::kVolumeDialog);
  EXPECT_EQ(menu.at("kExit"), hm::texts::menu::kExit);
  std::vector<MenuText> texts;
  for (const auto& [name, text] : menu) texts.push_back({"hm::texts::menu::" + name, text});
  texts.push_back({"catalogue::kAddFolderItem", hm::texts::catalogue::kAddFolderItem});
  texts.push_back({"catalogue::kManageFoldersItem", hm::texts::catalogue::kManageFoldersItem});
  for (const char* extension : hm::kMusicExtensions) texts.push_back({"kMusicExtensions", extension});
  return texts;
}

class Manual : public testing::Test {
 protected:
  void SetUp() override {
    shipped = readFile(HARMONAUT_README);
    ASSERT_TRUE(decodeCp932(shipped, html)) << "ReadMe.htm is not stored in CP932";
  }
  std::string shipped;  // the bytes of the file
  std::string html;     // decoded
};

TEST_F(Manual, DeclaresTheCharacterSetItIsStoredIn) {
  EXPECT_NE(shipped.find("<meta charset=\"Shift_JIS\">"), std::string::npos);
  EXPECT_EQ(shipped.find("charset=\"UTF-8\""), std::string::npos);
  // Japanese text really is stored as double-byte CP932 ("マニュアル" is 83 7D 83 6A ...).
  EXPECT_NE(shipped.find("\x83\x7D\x83\x6A\x83\x85\x83\x41\x83\x8B"), std::string::npos);
  // What ships is the source in the repository, the declaration aside.
  std::string source = readFile(std::string(HARMONAUT_SOURCE_DIR) + "/docs/ReadMe.htm");
  const std::string from = "<meta charset=\"UTF-8\">";
  ASSERT_NE(source.find(from), std::string::npos);
  source.replace(source.find(from), from.size(), "<meta charset=\"Shift_JIS\">");
  EXPECT_EQ(html, source);
}

TEST_F(Manual, NamesEveryMenuItemWithItsHotkey) {
  const auto rows = tableRows(html);
  const std::vector<MenuText> texts = programMenuTexts();
  ASSERT_GT(texts.size(), 30u);
  for (const MenuText& m : texts) {
    const std::size_t tab = m.text.find('\t');
    const std::string item = withoutMnemonic(m.text.substr(0, tab));
    const std::string hotkey = tab == std::string::npos ? "" : m.text.substr(tab + 1);
    bool named = false;
    for (const auto& cells : rows) {
      bool hasItem = false, hasHotkey = hotkey.empty();
      for (const std::string& cell : cells) {
        hasItem = hasItem || cell == item;
        hasHotkey = hasHotkey || cell.find(hotkey) != std::string::npos;
      }
      named = named || (hasItem && hasHotkey);
    }
    EXPECT_TRUE(named) << m.source << ": no table row names \"" << item << "\""
                       << (hotkey.empty() ? "" : " with \"" + hotkey + "\"");
  }
}

TEST_F(Manual, DescribesEveryDialogUnderItsCaption) {
  const std::string shown = visibleText(html);
  int dialogs = 0;
  const auto folder = std::filesystem::path(HARMONAUT_SOURCE_DIR) / "src" / "resources";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".rc") continue;
    const std::string script = readFile(entry.path().string());
    for (std::size_t at = script.find("\nCAPTION \""); at != std::string::npos;
         at = script.find("\nCAPTION \"", at + 1)) {
      const std::size_t open = script.find('"', at) + 1;
      const std::string caption = script.substr(open, script.find('"', open) - open);
      ++dialogs;
      // A heading or a menu row names each dialog.
      EXPECT_NE(shown.find(caption), std::string::npos)
          << entry.path().filename() << ": the manual does not name \"" << caption << "\"";
    }
  }
  EXPECT_GE(dialogs, 3);
}

TEST_F(Manual, BreaksNoSourceLineInsideJapaneseText) {
  // A browser shows a line break as a space: between two Japanese characters it splits a word
  // or a quoted message of the program. Lines of <pre> are shown as they are.
  bool inPre = false;
  for (std::size_t i = 1; i + 1 < html.size(); ++i) {
    if (html.compare(i, 5, "<pre>") == 0) inPre = true;
    if (html.compare(i, 6, "</pre>") == 0) inPre = false;
    if (inPre || html[i] != '\n') continue;
    const bool wide = static_cast<unsigned char>(html[i - 1]) >= 0x80 &&
                      static_cast<unsigned char>(html[i + 1]) >= 0x80;
    EXPECT_FALSE(wide) << "line " << std::count(html.begin(), html.begin() + i, '\n') + 1
                       << ": " << html.substr(i < 24 ? 0 : i - 24, 48);
  }
}

TEST(ManualReader, FindsItemsOnlyAsWholeCellsOfOneRow) {
  const auto rows = tableRows(
      "<table><tr><th>a</th></tr><tr><td>曲を変える(C)</td><td><kbd>ミ田+Shift+F5</kbd> も</td>"
      "</tr><tr><td>&lt; 有効 &lt;\n x</td></tr></table>");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"曲を変える(C)", "ミ田+Shift+F5 も"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"< 有効 < x"}));
  EXPECT_EQ(withoutMnemonic("曲を変える(&C)"), "曲を変える(C)");
  EXPECT_EQ(withoutMnemonic("&100%"), "100%");
  EXPECT_EQ(withoutMnemonic("A&&B"), "A&B");
}

}  // namespace
