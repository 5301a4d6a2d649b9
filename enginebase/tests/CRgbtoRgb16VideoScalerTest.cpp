/*
 * Checks the scaler that packs 24-bit and 32-bit RGB pixels into RGB555 or RGB565 words. RunCases
 * scales and flips every pair of these layouts and adds cases with a mask and the grey flag, and
 * ScaleFrame converts one line holding each component value. Low bits are cut off, not rounded,
 * and a pair outside these families leaves the picture as it was.
 */
#include "enginebase/CRgbtoRgb16VideoScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "RgbScalerFixtures.h"

namespace {

using namespace rgbscaler;

TEST(CRgbtoRgb16VideoScaler, ConvertsFromEveryLayout) {
  std::vector<SCase> cases;
  for (const EColorFormat in : {kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32}) {
    for (const EColorFormat out : {kRgb555, kRgb565}) {
      cases.push_back({"4 x 2 to 6 x 3 inside 8 x 4", in, 4, 2, {0, 0, 4, 2}, out, 8, 4, {2, 1, 6, 3}});
      cases.push_back({"flipped, 8 x 4 to 3 x 2", in, 8, 4, {0, 0, 8, 4}, out, 4, 3, {0, 1, 3, 2}, true});
    }
  }
  RunCases<CRgbtoRgb16VideoScaler>(cases);
}

TEST(CRgbtoRgb16VideoScaler, GeometryMaskAndGreyFlag) {
  RunCases<CRgbtoRgb16VideoScaler>({
      {"same size, odd width", kRgb24, 3, 2, {0, 0, 3, 2}, kRgb565, 3, 2, {0, 0, 3, 2}},
      {"part of the input, taller", kRgb32, 8, 4, {2, 1, 4, 2}, kRgb555, 6, 4, {2, 0, 4, 4}},
      {"masked, flipped", kRgb24, 4, 2, {0, 0, 4, 2}, kRgb565, 8, 4, {2, 1, 6, 3}, true, Checkerboard(4, 2)},
      {"grey flag cleared", kXbgr32, 4, 2, {0, 0, 4, 2}, kRgb555, 6, 3, {0, 0, 6, 3}, false, {}, true},
  });
}

// Every component value: the top 5 bits kept (6 for the green of RGB565).
TEST(CRgbtoRgb16VideoScaler, PacksEveryComponentValue) {
  std::vector<unsigned char> input(4 * 256);
  // Each component runs through all 256 values once: 7 is odd, so i * 7 + 3 modulo 256 never
  // repeats within the line.
  for (int i = 0; i < 256; ++i) {
    input[4 * i] = static_cast<unsigned char>(i);              // red
    input[4 * i + 1] = static_cast<unsigned char>(255 - i);    // green
    input[4 * i + 2] = static_cast<unsigned char>(i * 7 + 3);  // blue
  }
  // For i = 100 the components are 100, 155 and 191: RGB555 packs 12, 19 and 23 into 0x3277,
  // RGB565 packs 12, 38 and 23 into 0x64D7.
  const struct {
    EColorFormat out;
    int (*expected)(int r, int g, int b);
  } cases[] = {
      {kRgb555, [](int r, int g, int b) { return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; }},
      {kRgb565, [](int r, int g, int b) { return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; }},
  };
  for (const auto& c : cases) {
    CRgbtoRgb16VideoScaler s;
    // The size stays 256 x 1, so pixel i is compared with its own input.
    const std::vector<unsigned char> output = ScaleFrame(s, kRgbx32, input, 256, 1, c.out);
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(output[2 * i] | output[2 * i + 1] << 8, c.expected(input[4 * i], input[4 * i + 1], input[4 * i + 2]))
          << c.out << " at " << i;
    }
  }
}

TEST(CRgbtoRgb16VideoScaler, LeavesThePictureOfOtherPairsAlone) {
  const SCase cases[] = {
      {"16-bit input", kRgb555, 4, 2, {0, 0, 4, 2}, kRgb565, 6, 3, {2, 1, 4, 2}},
      {"24-bit output", kRgb24, 4, 2, {0, 0, 4, 2}, kRgb24, 6, 3, {2, 1, 4, 2}},
  };
  for (const SCase& c : cases) {
    CRgbtoRgb16VideoScaler s;
    EXPECT_EQ(Rows(Scale(s, c), c), Rows(Expected(c, false), c)) << c.name;
  }
}

}  // namespace
