#include "enginebase/CRgb16toYuvVideoScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "RgbYuvFixtures.h"

namespace {

// name, input (set per case), original size, input rectangle, output (set per layout), target size,
// output rectangle, flip, colour, mask.
const SRgbYuvCase kUp{"up, placed in a larger frame", {}, 5, 3, {0, 0, 5, 3}, {}, 16, 8, {4, 4, 8, 4},
                      false, true, false};
const SRgbYuvCase kFlippedDown{"flipped, down from part of the frame", {}, 12, 9, {1, 2, 10, 7}, {}, 12, 8,
                               {4, 0, 8, 4}, true, true, false};
const SRgbYuvCase kSameWidth{"same width, taller, flipped", {}, 9, 5, {1, 1, 8, 3}, {}, 16, 8, {4, 4, 8, 4},
                             true, true, false};
const SRgbYuvCase kGrey{"grey", {}, 5, 3, {0, 0, 5, 3}, {}, 16, 8, {4, 4, 8, 4}, false, false, false};
const SRgbYuvCase kMasked{"masked, flipped", {}, 12, 9, {1, 2, 10, 7}, {}, 8, 8, {0, 4, 8, 4}, true, true, true};

TEST(CRgb16toYuvVideoScaler, ScalesBothLayoutsIntoEveryOutput) {
  for (EColorFormat input : {kRgb555, kRgb565}) {
    for (SRgbYuvCase c : {kUp, kFlippedDown, kSameWidth, kGrey, kMasked}) {
      c.input = input;
      ExpectRgbYuvCases<CRgb16toYuvVideoScaler>(ForEachLayout(c, kRgbYuvLayouts));
    }
  }
}

// The same word means another colour in each layout; the low bits of each channel stay 0.
TEST(CRgb16toYuvVideoScaler, UnpacksByTheInputLayout) {
  struct SWord {
    EColorFormat input;
    WORD pixel;
    std::vector<unsigned char> yuy2;  // one pixel pair of that word
  };
  const std::vector<SWord> words = {
      {kRgb555, 0x7FFF, {229, 128, 229, 128}},  // white: 248, 248, 248
      {kRgb565, 0xF800, {79, 91, 79, 236}},     // red: 248, 0, 0
      {kRgb555, 0xF800, {77, 92, 77, 233}},     // bit 15 is not a sample: red 240
  };
  for (const SWord& w : words) {
    std::vector<unsigned char> input = {static_cast<unsigned char>(w.pixel), static_cast<unsigned char>(w.pixel >> 8),
                                        static_cast<unsigned char>(w.pixel), static_cast<unsigned char>(w.pixel >> 8)};
    CRgb16toYuvVideoScaler s;
    EXPECT_EQ(ScaleWholeFrame(s, w.input, input, 2, 1, kYuy2, 4), w.yuy2) << std::hex << w.pixel;
  }
}

}  // namespace
