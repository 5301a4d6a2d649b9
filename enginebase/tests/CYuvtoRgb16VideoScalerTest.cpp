/*
 * Checks the conversion of YUV frames to 16-bit RGB words in two ways. A sweep scales each
 * combination of layout, geometry and mode and compares the whole target frame with the one
 * ExpectedRgb models. A second test pins literal output bytes, so that an error in the model
 * cannot go unnoticed there.
 */
#include "enginebase/CYuvtoRgb16VideoScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YuvFrames.h"

namespace {

using namespace yuvframes;

// Unlike the 24- and 32-bit scaler, a luma-only input is converted in colour with the grey chroma.
void ScaleEveryPair(const char* loops) {
  for (const SGeometry& g : kGeometries) {
    const std::vector<unsigned char> mask = MakeMask(g.width, g.height);
    for (const EColorFormat in : kYuvLayouts) {
      std::vector<unsigned char> input = MakeFrame(in, g.width, g.height);
      for (const EColorFormat out : {kRgb555, kRgb565}) {
        for (const SMode& m : kModes) {
          CYuvtoRgb16VideoScaler s;
          Configure(s, in, out, g, m, mask);
          const auto frame = ScaleInto(s, input, RgbFrameSize(out, g.targetWidth, g.targetHeight));
          // The grey argument follows the mode alone, so kYOnly in colour mode is expected to go
          // through the colour formulas.
          EXPECT_TRUE(SameBytes(frame, ExpectedRgb(in, out, g, m, !m.color, input, mask)))
              << in << " -> " << out << ", " << g.name << (m.flip ? ", flipped" : "") << (m.color ? "" : ", grey")
              << (m.masked ? ", masked" : "") << ", " << loops;
        }
      }
    }
  }
}

TEST(CYuvtoRgb16VideoScaler, EveryYuvLayoutToBothWordLayoutsAtEveryGeometryAndMode) {
  ForEachVectorLevel(ScaleEveryPair);
}

TEST(CYuvtoRgb16VideoScaler, WordsOfStudioWhiteAndPrimaries) {
  // YUY2 pairs: white, then (81, 90, 240), which is 254, 0, 0.
  std::vector<unsigned char> input = {235, 128, 235, 128, 81, 90, 81, 240};
  // Red 254, 0, 0 keeps the top five bits, 254 >> 3 = 31: 31 << 10 is 0x7C00 in kRgb555 and 31 <<
  // 11 is 0xF800 in kRgb565, stored low byte first.
  const struct {
    EColorFormat out;
    std::vector<unsigned char> expected;  // little-endian words
  } cases[] = {
      {kRgb555, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x7C, 0x00, 0x7C}},
      {kRgb565, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xF8, 0x00, 0xF8}},
  };
  for (const auto& c : cases) {
    CYuvtoRgb16VideoScaler s;
    Configure(s, kYuy2, c.out, {"", 4, 1, {0, 0, 4, 1}, 4, 1, {0, 0, 4, 1}}, {false, true, false}, {});
    EXPECT_EQ(ScaleInto(s, input, 8), c.expected) << c.out;
  }
}

}  // namespace
