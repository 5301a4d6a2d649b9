#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginebase/CFieldRemover.h"

namespace {

// Memory lines of a frame as text, one character per byte; planes follow one another.
using Lines = std::vector<std::string>;

std::vector<unsigned char> Join(const Lines& lines) {
  std::vector<unsigned char> frame;
  for (const std::string& l : lines) frame.insert(frame.end(), l.begin(), l.end());
  return frame;
}

Lines Split(const std::vector<unsigned char>& frame, const Lines& like) {
  Lines lines;
  auto at = frame.begin();
  for (const std::string& l : like) {
    lines.emplace_back(at, at + static_cast<std::ptrdiff_t>(l.size()));
    at += static_cast<std::ptrdiff_t>(l.size());
  }
  return lines;
}

struct SFieldCase {
  const char* name;
  EColorFormat color;
  int width, height;
  bool secondField;
  Lines frame;
  Lines expected;
};

TEST(CFieldRemover, DoublesTheKeptFieldOverTheOther) {
  const SFieldCase cases[] = {
      {"first field", kYuy2, 2, 4, false, {"AAAA", "BBBB", "CCCC", "DDDD"}, {"AAAA", "AAAA", "CCCC", "CCCC"}},
      {"second field", kYuy2, 2, 4, true, {"AAAA", "BBBB", "CCCC", "DDDD"}, {"BBBB", "BBBB", "DDDD", "DDDD"}},
      {"odd height keeps the last line", kYuy2, 2, 5, false, {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"},
       {"AAAA", "AAAA", "CCCC", "CCCC", "EEEE"}},
      {"odd height, second field", kYuy2, 2, 5, true, {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"},
       {"BBBB", "BBBB", "DDDD", "DDDD", "EEEE"}},
      // Stored bottom-up: D is the top of the picture, so (D, C) and (B, A) are the pairs.
      {"bottom-up", kYuy2, 2, -4, false, {"AAAA", "BBBB", "CCCC", "DDDD"}, {"BBBB", "BBBB", "DDDD", "DDDD"}},
      // The picture's last line is the first stored one, and stays.
      {"bottom-up, odd height", kYuy2, 2, -3, false, {"AAAA", "BBBB", "CCCC"}, {"AAAA", "CCCC", "CCCC"}},
      {"one line", kYuy2, 2, 1, true, {"AAAA"}, {"AAAA"}},
      // Five 24-bit pixels take 15 bytes; the padding byte travels with its line.
      {"padded RGB24", kRgb24, 5, 2, false, {"aaaaaaaaaaaaaaaA", "bbbbbbbbbbbbbbbB"},
       {"aaaaaaaaaaaaaaaA", "aaaaaaaaaaaaaaaA"}},
      {"YUY2 6 wide", kYuy2, 6, 2, true, {"aaaaaaaaaaaa", "bbbbbbbbbbbb"}, {"bbbbbbbbbbbb", "bbbbbbbbbbbb"}},
      {"RGB565", kRgb565, 3, 2, false, {"aaaaaa", "bbbbbb"}, {"aaaaaa", "aaaaaa"}},
      {"AYUV", kAyuv, 1, 2, true, {"aaaa", "bbbb"}, {"bbbb", "bbbb"}},
      {"RGB32 bottom-up", kRgb32, 1, -2, false, {"aaaa", "bbbb"}, {"bbbb", "bbbb"}},
      // Only the luma plane: each chroma line already serves a line pair.
      {"YV12", kYv12, 4, 4, false, {"AAAA", "BBBB", "CCCC", "DDDD", "vv", "ww", "uu", "xx"},
       {"AAAA", "AAAA", "CCCC", "CCCC", "vv", "ww", "uu", "xx"}},
      {"IYUV bottom-up", kIyuv, 2, -4, true, {"AA", "BB", "CC", "DD", "u", "v"}, {"AA", "AA", "CC", "CC", "u", "v"}},
      {"YVU9 untouched", kYvu9, 4, 4, false, {"AAAA", "BBBB", "CCCC", "DDDD", "v", "u"},
       {"AAAA", "BBBB", "CCCC", "DDDD", "v", "u"}},
      {"luma-only untouched", kYOnly, 2, 2, false, {"AA", "BB"}, {"AA", "BB"}},
      {"palette untouched", kRgb8, 4, 2, false, {"AAAA", "BBBB"}, {"AAAA", "BBBB"}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> frame = Join(c.frame);
    CFieldRemover remover;
    remover.SetVideoFrame(frame.data(), c.color, c.width, c.height, c.secondField);
    remover.Process();
    EXPECT_EQ(Split(frame, c.expected), c.expected) << c.name;
  }
}

// One remover serves a stream whose frames change size and row order.
TEST(CFieldRemover, EachFrameIsDescribedAfresh) {
  CFieldRemover remover;
  std::vector<unsigned char> big = Join({"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD"});
  remover.SetVideoFrame(big.data(), kRgb32, 2, 4, false);
  remover.Process();
  std::vector<unsigned char> small = Join({"aaaa", "bbbb"});
  remover.SetVideoFrame(small.data(), kRgb32, 1, -2, false);
  remover.Process();
  EXPECT_EQ(Split(small, {"aaaa", "bbbb"}), (Lines{"bbbb", "bbbb"}));
  EXPECT_EQ(remover.GetInputWidth(), 1);
  EXPECT_EQ(remover.GetInputHeight(), 2);
}

}  // namespace
