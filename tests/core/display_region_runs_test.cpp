// The runs of a skin picture and their banded rectangle list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/region_runs.h"

namespace {

using hm::RunRect;

// Pixels are compared with the key by their low three bytes; the fourth is ignored.
constexpr uint32_t W = 0x00FFFFFF;  // the key: pure white
constexpr uint32_t K = 0x00000000;

// A picture from text rows, top row first: '.' white, '#' black, 'w' (255, 255, 254),
// 'a' white with a non-zero fourth byte. Stored bottom-up like a DIB section.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  explicit Picture(const std::vector<std::string>& rows) {
    height = int(rows.size());
    width = height ? int(rows[0].size()) : 0;
    pixels.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        char c = rows[y][x];
        uint32_t p = c == '.' ? W : c == 'w' ? 0x00FFFFFE : c == 'a' ? 0xFFFFFFFF : K;
        // Row 0 of the text is the top of the picture and so goes into the last stored row.
        pixels[std::size_t(height - 1 - y) * width + x] = p;
      }
  }
  std::vector<RunRect> banded(std::size_t* runs = nullptr) const {
    std::vector<RunRect> out;
    // The result counts the runs of all rows before equal rows are joined, so it can be larger
    // than the size of the list. The stride equals the width here, as these pictures have no
    // padding.
    std::size_t n = hm::bandedRuns(pixels.data(), width, height, width, W, out);
    if (runs) *runs = n;
    return out;
  }
};

// Right and bottom edges are exclusive: a row at y = 7 gives rectangles from 7 to 8, and a run
// that reaches the end of the row closes at the width, 6.
TEST(RowRuns, EachRunEndsAtTheNextKeyPixel) {
  struct Case {
    std::string row;
    std::vector<RunRect> runs;
  } cases[] = {
      {"......", {}},
      {"######", {{0, 7, 6, 8}}},
      {"#..##.", {{0, 7, 1, 8}, {3, 7, 5, 8}}},
      {".#.#.#", {{1, 7, 2, 8}, {3, 7, 4, 8}, {5, 7, 6, 8}}},
      {"w.a.##", {{0, 7, 1, 8}, {4, 7, 6, 8}}},  // only exact white is cut, whatever byte 4
  };
  for (const Case& c : cases) {
    Picture p({c.row});
    std::vector<RunRect> out;
    hm::appendRowRuns(p.pixels.data(), p.width, W, 7, out);
    EXPECT_EQ(out, c.runs) << c.row;
  }
}

TEST(BandedRuns, ReadsBottomUpRowsAsPictureRowsTopDown) {
  Picture p({"#...",
             "....",
             "...#"});
  std::size_t runs = 0;
  EXPECT_EQ(p.banded(&runs), (std::vector<RunRect>{{0, 0, 1, 1}, {3, 2, 4, 3}}));
  EXPECT_EQ(runs, 2u);
}

// Rows join only when their whole run lists match and they touch. The rows hold 2, 2, 2, 1, 2, 0
// and 2 runs, 11 in all, which become 7 rectangles because the first three rows share one band.
TEST(BandedRuns, IdenticalAdjacentRowsFormOneBand) {
  Picture p({"##..##",
             "##..##",
             "##..##",
             "#.....",
             "##..##",
             "......",
             "##..##"});
  std::size_t runs = 0;
  EXPECT_EQ(p.banded(&runs), (std::vector<RunRect>{{0, 0, 2, 3},
                                                   {4, 0, 6, 3},
                                                   {0, 3, 1, 4},
                                                   {0, 4, 2, 5},
                                                   {4, 4, 6, 5},
                                                   {0, 6, 2, 7},  // not joined across a gap
                                                   {4, 6, 6, 7}}));
  EXPECT_EQ(runs, 11u);
}

// Both rows have two runs, so a test of the count alone would join them and lose the second row's
// spans.
TEST(BandedRuns, RowsWithTheSameCountButOtherSpansStaySeparate) {
  Picture p({"#.#.",
             ".#.#"});
  EXPECT_EQ(p.banded(), (std::vector<RunRect>{{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 1, 2, 2}, {3, 1, 4, 2}}));
}

// Each of the 38 inner rows has one run from 1 to 119, so all of them join into a single
// rectangle.
TEST(BandedRuns, WhiteBorderLeavesTheInnerRectangle) {
  std::vector<std::string> rows(40, std::string(120, '#'));
  rows.front() = rows.back() = std::string(120, '.');
  for (auto& r : rows) r.front() = r.back() = '.';
  std::size_t runs = 0;
  EXPECT_EQ(Picture(rows).banded(&runs), (std::vector<RunRect>{{1, 1, 119, 39}}));
  EXPECT_EQ(runs, 38u);
}

TEST(BandedRuns, AllWhiteAndEmptyPicturesHaveNoRuns) {
  EXPECT_TRUE(Picture({"....", "...."}).banded().empty());
  // The list starts with an old entry to show that the call empties it even when there is no
  // picture. With zero rows the null pixel pointer is not read.
  std::vector<RunRect> out{{1, 1, 2, 2}};
  EXPECT_EQ(hm::bandedRuns(nullptr, 0, 0, 0, W, out), 0u);
  EXPECT_TRUE(out.empty());
}

// The padding of the bottom row is black on purpose: if it were read, the last run would end at 5
// instead of 3.
TEST(BandedRuns, HonoursARowStrideWiderThanThePicture) {
  // Two rows of 3 pixels stored 5 apart; the padding must never be read as pixels.
  std::vector<uint32_t> pixels = {K, W, K, K, K,   // bottom row: "#.#"
                                  W, K, W, W, W};  // top row:    ".#."
  std::vector<RunRect> out;
  hm::bandedRuns(pixels.data(), 3, 2, 5, W, out);
  EXPECT_EQ(out, (std::vector<RunRect>{{1, 0, 2, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}}));
}

// The bounds take the smallest left and top and the largest right and bottom, each possibly from a
// different rectangle. An empty list gives an all-zero rectangle.
TEST(BandedRuns, BoundsCoverEveryRectangle) {
  EXPECT_EQ(hm::boundsOf({{3, 1, 5, 2}, {0, 4, 2, 9}}), (RunRect{0, 1, 5, 9}));
  EXPECT_EQ(hm::boundsOf({}), (RunRect{0, 0, 0, 0}));
}

// Each edge is scaled from its own coordinate, so equal edges stay equal. At 144 DPI the bottom of
// the first band and the top of the next are both 1, and both become 2, leaving no gap or overlap
// between them.
TEST(ScaledRuns, EdgesScaleSoThatRunsAndBandsStayJoined) {
  const std::vector<RunRect> runs = {{0, 0, 3, 1}, {4, 0, 5, 1}, {1, 1, 5, 3}};
  struct Case {
    int dpi;
    std::vector<RunRect> expected;
  } cases[] = {
      {96, runs},
      {144, {{0, 0, 5, 2}, {6, 0, 8, 2}, {2, 2, 8, 5}}},
      {192, {{0, 0, 6, 2}, {8, 0, 10, 2}, {2, 2, 10, 6}}},
      {120, {{0, 0, 4, 1}, {5, 0, 6, 1}, {1, 1, 6, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(hm::scaledRuns(runs, c.dpi), c.expected) << c.dpi;
}

// The left edge 1 becomes 0.5 and rounds up to 1, while the right edge 2 becomes exactly 1.
TEST(ScaledRuns, RunsThatShrinkToNothingAreLeftOut) {
  // At 48 DPI a run of one pixel starting on an odd column rounds to an empty one.
  EXPECT_EQ(hm::scaledRuns({{1, 0, 2, 2}, {2, 0, 6, 2}}, 48), (std::vector<RunRect>{{1, 0, 3, 1}}));
}

}  // namespace
