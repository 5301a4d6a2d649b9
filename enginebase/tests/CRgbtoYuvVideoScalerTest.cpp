#include "enginebase/CRgbtoYuvVideoScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "RgbYuvFixtures.h"

namespace {

// name, input, original size, input rectangle, output (set per layout), target size, output rectangle,
// flip, colour, mask.
const SRgbYuvCase kSameSize{"same size", kRgb24, 8, 4, {0, 0, 8, 4}, {}, 8, 4, {0, 0, 8, 4}, false, true, false};
const SRgbYuvCase kUp{"up from an odd size, placed in a larger frame", kRgb24, 5, 3, {0, 0, 5, 3}, {}, 16, 8,
                      {4, 4, 8, 4}, false, true, false};
const SRgbYuvCase kDown{"down from part of the frame", kRgb32, 12, 9, {1, 2, 10, 7}, {}, 8, 4, {0, 0, 8, 4},
                        false, true, false};
// Widths that stay take whole lines at a time; these keep the width and change the rest.
const SRgbYuvCase kSameWidth{"same width, taller, placed, flipped", kRgb24, 9, 5, {1, 1, 8, 3}, {}, 16, 8,
                             {4, 4, 8, 4}, true, true, false};
const SRgbYuvCase kSameWidthGrey{"same width, grey", kRgb24, 9, 5, {1, 1, 8, 3}, {}, 16, 8, {4, 4, 8, 4}, false,
                                 false, false};
const SRgbYuvCase kFlipped{"flipped, down and placed", kRgb24, 7, 9, {1, 1, 6, 7}, {}, 12, 8, {4, 0, 8, 4},
                           true, true, false};
const SRgbYuvCase kGrey{"grey", kRgb24, 5, 3, {0, 0, 5, 3}, {}, 16, 8, {4, 4, 8, 4}, false, false, false};
const SRgbYuvCase kMasked{"masked", kRgb32, 12, 9, {1, 2, 10, 7}, {}, 8, 8, {0, 4, 8, 4}, false, true, true};
const SRgbYuvCase kMaskedGreyFlipped{"masked grey flipped", kRgb24, 7, 9, {1, 1, 6, 7}, {}, 12, 8, {4, 0, 8, 8},
                                     true, false, true};

void ExpectEveryLayout(const SRgbYuvCase& base) {
  ExpectRgbYuvCases<CRgbtoYuvVideoScaler>(ForEachLayout(base, kRgbYuvLayouts));
}

TEST(CRgbtoYuvVideoScaler, WritesEveryLayoutAtTheSameSize) { ExpectEveryLayout(kSameSize); }

TEST(CRgbtoYuvVideoScaler, WritesWholeLinesWhenTheWidthStays) {
  ExpectEveryLayout(kSameWidth);
  ExpectEveryLayout(kSameWidthGrey);
}

TEST(CRgbtoYuvVideoScaler, ScalesUpAndDownIntoARectangleWithBlackBorders) {
  ExpectEveryLayout(kUp);
  ExpectEveryLayout(kDown);
}

TEST(CRgbtoYuvVideoScaler, ReadsAFlippedInputBottomUp) { ExpectEveryLayout(kFlipped); }

TEST(CRgbtoYuvVideoScaler, GreyModeWritesTheGreyChromaEverywhere) { ExpectEveryLayout(kGrey); }

TEST(CRgbtoYuvVideoScaler, WritesOnlyWhatTheMaskAllowsAndBlacksNothing) {
  ExpectEveryLayout(kMasked);
  ExpectEveryLayout(kMaskedGreyFlipped);
}

TEST(CRgbtoYuvVideoScaler, ReadsTheChannelsOfEveryInputLayout) {
  for (EColorFormat input : {kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32}) {
    for (SRgbYuvCase c : {kDown, kSameWidth}) {
      c.input = input;
      ExpectRgbYuvCases<CRgbtoYuvVideoScaler>(ForEachLayout(c, {kAyuv, kYuy2, kYv12}));
    }
  }
}

// Two pixels, red then blue: luma 81 and 40; chroma comes from the red one alone (Cb 90, Cr 239).
TEST(CRgbtoYuvVideoScaler, PacksAPixelPairInTheOrderOfItsLayout) {
  struct SPair {
    EColorFormat output;
    std::vector<unsigned char> bytes;
  };
  const std::vector<SPair> pairs = {
      {kYuy2, {81, 90, 40, 239}},
      {kUyvy, {90, 81, 239, 40}},
      {kYvyu, {81, 239, 40, 90}},
  };
  std::vector<unsigned char> input = {0, 0, 255, 255, 0, 0, 0, 0};  // B G R, B G R, padding
  for (const SPair& p : pairs) {
    CRgbtoYuvVideoScaler s;
    EXPECT_EQ(ScaleWholeFrame(s, kRgb24, input, 2, 1, p.output, 4), p.bytes) << p.output;
  }
}

// Top-left red, the others blue: the chroma of a 2 x 2 block is red's, not a mix of the four.
TEST(CRgbtoYuvVideoScaler, TakesPlanarChromaFromTheTopLeftPixel) {
  std::vector<unsigned char> input = {0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
  for (EColorFormat output : {kIyuv, kYv12}) {
    CRgbtoYuvVideoScaler s;
    const std::vector<unsigned char> frame = ScaleWholeFrame(s, kRgb24, input, 2, 2, output, 6);
    const unsigned char u = 90, v = 239;
    const std::vector<unsigned char> expected =
        output == kIyuv ? std::vector<unsigned char>{81, 40, 40, 40, u, v} : std::vector<unsigned char>{81, 40, 40, 40, v, u};
    EXPECT_EQ(frame, expected) << output;
  }
}

// An odd rectangle is cut to the chroma grid; what is cut off is blacked, not left as the buffer held it.
TEST(CRgbtoYuvVideoScaler, OddRectanglesLeaveNoSampleUnwritten) {
  const unsigned char r = 81, u = 90, v = 239;
  std::vector<unsigned char> red(4 * 4 * 4);
  for (std::size_t i = 0; i < red.size(); i += 4) red[i + 2] = 255;  // RGB32: B G R x

  CRgbtoYuvVideoScaler yuy2;
  yuy2.SetInputColor(kRgb32);
  yuy2.SetOriginalWidth(4);
  yuy2.SetOriginalHeight(1);
  yuy2.SetTargetWidth(6);
  yuy2.SetTargetHeight(1);
  yuy2.SetOutputColor(kYuy2);
  yuy2.SetOutputWidth(5);
  std::vector<unsigned char> line(12, kStale);
  yuy2.SetInputData(red.data());
  yuy2.SetOutputData(line.data());
  yuy2.Scale();
  EXPECT_EQ(line, (std::vector<unsigned char>{r, u, r, v, r, u, r, v, 16, 128, 16, 128}));

  CRgbtoYuvVideoScaler yv12;
  yv12.SetInputColor(kRgb32);
  yv12.SetOriginalWidth(4);
  yv12.SetOriginalHeight(4);
  yv12.SetTargetWidth(4);
  yv12.SetTargetHeight(4);
  yv12.SetOutputColor(kYv12);
  yv12.SetOutputHeight(3);
  std::vector<unsigned char> frame(24, kStale);
  yv12.SetInputData(red.data());
  yv12.SetOutputData(frame.data());
  yv12.Scale();
  EXPECT_EQ(frame, (std::vector<unsigned char>{r, r, r, r, r, r, r, r, 22, 22, 22, 22, 22, 22, 22, 22,  // Y
                                               v, v, 128, 128,                                          // V
                                               u, u, 128, 128}));                                       // U
}

// New settings build new maps: a scaler reused at another size and layout writes what a new one would.
TEST(CRgbtoYuvVideoScaler, FollowsChangedSettings) {
  CRgbtoYuvVideoScaler s;
  SRgbYuvCase first = kUp;
  first.output = kYuy2;
  SRgbYuvCase second = kDown;
  second.output = kIyuv;
  for (const SRgbYuvCase& c : {first, second, first}) {
    EXPECT_EQ(RgbYuvHex(ScaleRgbYuvCase(s, c)), RgbYuvHex(ExpectedRgbYuvFrame(c))) << c.name;
  }
}

TEST(CRgbtoYuvVideoScaler, LeavesLayoutsItCannotWriteAsTheyWere) {
  SRgbYuvCase c = kSameSize;
  ExpectRgbYuvCases<CRgbtoYuvVideoScaler>(ForEachLayout(c, {kY411, kY211, kIf09}));
}

}  // namespace
