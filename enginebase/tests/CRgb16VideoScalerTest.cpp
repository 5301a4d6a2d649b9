/*
 * Checks the scaler between the two 16-bit RGB layouts, RGB555 and RGB565. RunCases takes the
 * geometry, flip, mask and grey cases as SCase tables, while ScaleFrame converts small frames
 * whose words are compared with bit formulas or constants written here. A conversion moves red and
 * green by one bit and leaves blue in place; a format of another family leaves the picture as it
 * was.
 */
#include "enginebase/CRgb16VideoScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "RgbScalerFixtures.h"

namespace {

using namespace rgbscaler;

TEST(CRgb16VideoScaler, ConvertsBetweenBothLayouts) {
  // Each case gives the input format, original size and input rectangle, then the output format,
  // target size and output rectangle; an optional flip flag follows. Rectangles are x, y, width,
  // height, so {2, 1, 6, 3} ends at the right and bottom edges of 8 x 4.
  std::vector<SCase> cases;
  for (const EColorFormat in : {kRgb555, kRgb565}) {
    for (const EColorFormat out : {kRgb555, kRgb565}) {
      cases.push_back({"4 x 2 to 6 x 3 inside 8 x 4", in, 4, 2, {0, 0, 4, 2}, out, 8, 4, {2, 1, 6, 3}});
      cases.push_back({"flipped, 8 x 4 to 3 x 2", in, 8, 4, {0, 0, 8, 4}, out, 4, 3, {0, 1, 3, 2}, true});
    }
  }
  RunCases<CRgb16VideoScaler>(cases);
}

TEST(CRgb16VideoScaler, GeometryMaskAndGreyFlag) {
  RunCases<CRgb16VideoScaler>({
      {"RGB555 lines, taller: unused bit kept", kRgb555, 3, 2, {0, 0, 3, 2}, kRgb555, 5, 3, {2, 0, 3, 3}},
      {"RGB565 lines of a part, flipped", kRgb565, 8, 4, {2, 1, 4, 2}, kRgb565, 4, 3, {0, 0, 4, 3}, true},
      {"same layout, wider: unused bit kept", kRgb555, 3, 2, {0, 0, 3, 2}, kRgb555, 7, 2, {0, 0, 7, 2}},
      // Equal widths would allow whole lines, but the mask decides every pixel.
      {"masked lines", kRgb555, 4, 2, {0, 0, 4, 2}, kRgb555, 6, 2, {2, 0, 4, 2}, false, Checkerboard(4, 2)},
      {"masked, flipped, converted", kRgb565, 4, 2, {0, 0, 4, 2}, kRgb555, 8, 4, {0, 0, 8, 4}, true,
       Checkerboard(4, 2)},
      {"grey flag cleared", kRgb555, 4, 2, {0, 0, 4, 2}, kRgb565, 6, 3, {0, 0, 6, 3}, false, {}, true},
  });
}

// Every word, against the bit moves of the two layouts.
TEST(CRgb16VideoScaler, ConvertsEveryWord) {
  std::vector<unsigned char> words(2 * 65536);
  // Pixel v holds the value v, low byte first, and the size is kept, so output word v belongs to
  // input word v.
  for (int v = 0; v < 65536; ++v) {
    words[2 * v] = static_cast<unsigned char>(v & 0xFF);
    words[2 * v + 1] = static_cast<unsigned char>(v >> 8);
  }
  // RGB565 to RGB555 loses the lowest green bit: 0x07E0 & 0x07C0 is 0x07C0, shifted to 0x03E0. The
  // other way, the final mask cuts off the old bit 15 and the new lowest green bit is 0.
  const struct {
    EColorFormat in, out;
    int (*expected)(int);
  } cases[] = {
      {kRgb555, kRgb565, [](int v) { return ((v >> 5) << 6 | (v & 0x1F)) & 0xFFFF; }},
      {kRgb565, kRgb555, [](int v) { return (v & 0xF800) >> 1 | (v & 0x07C0) >> 1 | (v & 0x1F); }},
  };
  for (const auto& c : cases) {
    CRgb16VideoScaler s;
    const std::vector<unsigned char> output = ScaleFrame(s, c.in, words, 256, 256, c.out);
    int wrong = 0;
    for (int v = 0; v < 65536; ++v) wrong += (output[2 * v] | output[2 * v + 1] << 8) != c.expected(v);
    EXPECT_EQ(wrong, 0) << c.in << " to " << c.out;
  }
}

TEST(CRgb16VideoScaler, PureColoursMoveToTheirBits) {
  const struct {
    EColorFormat in;
    int word;
    EColorFormat out;
    int expected;
  } cases[] = {
      {kRgb565, 0xF800, kRgb555, 0x7C00},
      {kRgb555, 0x03E0, kRgb565, 0x07C0},
      {kRgb565, 0x07E0, kRgb555, 0x03E0},
      {kRgb555, 0x801F, kRgb565, 0x001F},
  };
  for (const auto& c : cases) {
    CRgb16VideoScaler s;
    const std::vector<unsigned char> output =
        ScaleFrame(s, c.in, {static_cast<unsigned char>(c.word & 0xFF), static_cast<unsigned char>(c.word >> 8)}, 1,
                   1, c.out);
    EXPECT_EQ(output[0] | output[1] << 8, c.expected) << std::hex << c.word;
  }
}

TEST(CRgb16VideoScaler, LeavesThePictureOfOtherFamiliesAlone) {
  const SCase cases[] = {
      {"24-bit input", kRgb24, 4, 2, {0, 0, 4, 2}, kRgb555, 6, 3, {2, 1, 4, 2}},
      {"32-bit output", kRgb565, 4, 2, {0, 0, 4, 2}, kRgb32, 6, 3, {2, 1, 4, 2}},
  };
  for (const SCase& c : cases) {
    CRgb16VideoScaler s;
    EXPECT_EQ(Rows(Scale(s, c), c), Rows(Expected(c, false), c)) << c.name;
  }
}

}  // namespace
