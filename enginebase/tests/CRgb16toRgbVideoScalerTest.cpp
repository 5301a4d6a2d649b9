/*
 * Checks the scaler from 16-bit RGB words to the 24-bit and 32-bit RGB layouts. RunCases goes
 * through the geometry, flip, mask and grey cases; ScaleFrame feeds small frames whose bytes are
 * compared with values worked out here. Each component is shifted to the top of its byte without
 * filling the low bits, and the unused fourth byte of a kRgbx32 pixel stays as the buffer held it.
 */
#include "enginebase/CRgb16toRgbVideoScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "RgbScalerFixtures.h"

namespace {

using namespace rgbscaler;

TEST(CRgb16toRgbVideoScaler, ConvertsToEveryLayout) {
  std::vector<SCase> cases;
  for (const EColorFormat in : {kRgb555, kRgb565}) {
    for (const EColorFormat out : {kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32}) {
      cases.push_back({"4 x 2 to 6 x 3 inside 8 x 4", in, 4, 2, {0, 0, 4, 2}, out, 8, 4, {2, 1, 6, 3}});
      cases.push_back({"flipped, 8 x 4 to 3 x 2", in, 8, 4, {0, 0, 8, 4}, out, 4, 3, {0, 1, 3, 2}, true});
    }
  }
  RunCases<CRgb16toRgbVideoScaler>(cases);
}

TEST(CRgb16toRgbVideoScaler, GeometryMaskAndGreyFlag) {
  RunCases<CRgb16toRgbVideoScaler>({
      {"same size, odd width", kRgb555, 3, 2, {0, 0, 3, 2}, kRgb24, 3, 2, {0, 0, 3, 2}},
      {"part of the input, taller", kRgb565, 8, 4, {2, 1, 4, 2}, kRgb32, 6, 4, {2, 0, 4, 4}},
      {"masked, flipped", kRgb555, 4, 2, {0, 0, 4, 2}, kXbgr32, 8, 4, {2, 1, 6, 3}, true, Checkerboard(4, 2)},
      {"grey flag cleared", kRgb565, 4, 2, {0, 0, 4, 2}, kRgb24, 6, 3, {0, 0, 6, 3}, false, {}, true},
  });
}

// Every word: each component in the top bits of its byte, the low bits 0.
TEST(CRgb16toRgbVideoScaler, UnpacksEveryWord) {
  std::vector<unsigned char> words(2 * 65536);
  // The words 0 to 65535 fill a 256 x 256 frame in order, low byte first, so output pixel v is
  // made from word v.
  for (int v = 0; v < 65536; ++v) {
    words[2 * v] = static_cast<unsigned char>(v & 0xFF);
    words[2 * v + 1] = static_cast<unsigned char>(v >> 8);
  }
  // For 0xFFFF in RGB565 the green mask leaves 0x07E0, and >> 3 makes it 0xFC, or 252, where red
  // and blue reach 248.
  const struct {
    EColorFormat in;
    SRgbValue (*expected)(int);
  } cases[] = {
      {kRgb555, [](int v) { return SRgbValue{(v & 0x7C00) >> 7, (v & 0x03E0) >> 2, (v & 0x1F) << 3}; }},
      {kRgb565, [](int v) { return SRgbValue{(v & 0xF800) >> 8, (v & 0x07E0) >> 3, (v & 0x1F) << 3}; }},
  };
  for (const auto& c : cases) {
    CRgb16toRgbVideoScaler s;
    const std::vector<unsigned char> output = ScaleFrame(s, c.in, words, 256, 256, kRgbx32);
    // Counted, so a broken conversion reports one number rather than up to 65536 failures.
    int wrong = 0;
    for (int v = 0; v < 65536; ++v) {
      const SRgbValue e = c.expected(v);
      const unsigned char* p = &output[4 * v];
      wrong += p[0] != e.red || p[1] != e.green || p[2] != e.blue || p[3] != kStale;
    }
    EXPECT_EQ(wrong, 0) << c.in;
  }
}

TEST(CRgb16toRgbVideoScaler, WhiteKeepsItsLowBitsZero) {
  const struct {
    EColorFormat in;
    std::vector<unsigned char> word;
    std::vector<unsigned char> expected;  // an RGB24 pixel in its padded line: blue, green, red
  } cases[] = {
      {kRgb555, {0xFF, 0x7F}, {248, 248, 248, kStale}},
      {kRgb565, {0xFF, 0xFF}, {248, 252, 248, kStale}},
  };
  for (const auto& c : cases) {
    CRgb16toRgbVideoScaler s;
    EXPECT_EQ(ScaleFrame(s, c.in, c.word, 1, 1, kRgb24), c.expected) << c.in;
  }
}

TEST(CRgb16toRgbVideoScaler, LeavesThePictureOfOtherPairsAlone) {
  const SCase cases[] = {
      {"16-bit output", kRgb555, 4, 2, {0, 0, 4, 2}, kRgb565, 6, 3, {2, 1, 4, 2}},
      {"24-bit input", kRgb24, 4, 2, {0, 0, 4, 2}, kRgb32, 6, 3, {2, 1, 4, 2}},
  };
  for (const SCase& c : cases) {
    CRgb16toRgbVideoScaler s;
    EXPECT_EQ(Rows(Scale(s, c), c), Rows(Expected(c, false), c)) << c.name;
  }
}

}  // namespace
