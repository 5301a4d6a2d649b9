/*
 * Checks the conversion of YUV frames to 24- and 32-bit RGB at three depths. A sweep compares
 * whole frames with the ExpectedRgb model over layouts, geometries and modes, an exhaustive pass
 * compares each colour triple with the Red, Green and Blue formulas, and a short table fixes
 * literal bytes. The first two run through ForEachVectorLevel, whose label is added to the failure
 * text.
 */
#include "enginebase/CYuvtoRgbVideoScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YuvFrames.h"

namespace {

using namespace yuvframes;

std::string Describe(EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m) {
  return std::to_string(in) + " -> " + std::to_string(out) + ", " + g.name + (m.flip ? ", flipped" : "") +
         (m.color ? "" : ", grey") + (m.masked ? ", masked" : "");
}

// A luma-only input shows its luma as grey even in colour mode.
void ScaleEveryPair(const char* loops) {
  for (const SGeometry& g : kGeometries) {
    const std::vector<unsigned char> mask = MakeMask(g.width, g.height);
    for (const EColorFormat in : kYuvLayouts) {
      std::vector<unsigned char> input = MakeFrame(in, g.width, g.height);
      for (const EColorFormat out : {kRgb24, kRgbx32, kXbgr32, kRgba32, kRgb32}) {
        for (const SMode& m : kModes) {
          // A new scaler for each combination keeps settings and tables of the previous one from
          // affecting the result.
          CYuvtoRgbVideoScaler s;
          Configure(s, in, out, g, m, mask);
          const auto frame = ScaleInto(s, input, RgbFrameSize(out, g.targetWidth, g.targetHeight));
          const bool grey = !m.color || in == kYOnly;
          EXPECT_TRUE(SameBytes(frame, ExpectedRgb(in, out, g, m, grey, input, mask)))
              << Describe(in, out, g, m) << ", " << loops;
        }
      }
    }
  }
}

TEST(CYuvtoRgbVideoScaler, EveryYuvLayoutToEveryRgbLayoutAtEveryGeometryAndMode) { ForEachVectorLevel(ScaleEveryPair); }

// Every (Y, U, V) triple once: one AYUV frame of 256 x 256 per V value.
void ConvertEveryTriple(const char* loops) {
  // Input and output have the same size, so pixel i maps to pixel i. Its low byte is Y and its
  // high byte U: i = 0x8010 gives Y 16, U 128. A line of 3 * 256 = 768 bytes is a multiple of
  // four, so 3 * i needs no padding.
  std::vector<unsigned char> input(4 * 256 * 256);
  std::vector<unsigned char> frame(3 * 256 * 256);
  CYuvtoRgbVideoScaler s;
  Configure(s, kAyuv, kRgb24, {"", 256, 256, {0, 0, 256, 256}, 256, 256, {0, 0, 256, 256}}, {false, true, false}, {});
  s.SetInputData(input.data());
  s.SetOutputData(frame.data());
  int wrong = 0;
  for (int v = 0; v < 256; ++v) {
    for (int i = 0; i < 256 * 256; ++i) {
      input[4 * i + 1] = static_cast<unsigned char>(i);       // Y
      input[4 * i + 2] = static_cast<unsigned char>(i >> 8);  // U
      input[4 * i + 3] = static_cast<unsigned char>(v);
    }
    // The buffers were set once before the loop; the input is refilled in place, so each call has
    // to follow the refill.
    s.Scale();
    // The count runs on across V values, which limits one run to five reported triples.
    for (int i = 0; i < 256 * 256 && wrong < 5; ++i) {
      const int y = i & 0xFF, u = i >> 8;
      const unsigned char* p = &frame[3 * i];
      if (p[2] == Red(y, u, v) && p[1] == Green(y, u, v) && p[0] == Blue(y, u, v)) continue;
      ADD_FAILURE() << loops << ", Y " << y << " U " << u << " V " << v << ": " << int(p[2]) << " " << int(p[1])
                    << " " << int(p[0]);
      ++wrong;
    }
  }
}

TEST(CYuvtoRgbVideoScaler, ConvertsEveryYuvTripleByTheIntegerFormulas) { ForEachVectorLevel(ConvertEveryTriple); }

// Values named by the colour tables: studio black and white (254, as no rounding term is added), the
// grey of luma-only frames, and Y, U, V all 0.
TEST(CYuvtoRgbVideoScaler, StudioBlackAndWhite) {
  // Two 3-byte pixels fill 6 of the 8 bytes in a line, and the two padding bytes must stay kStale.
  const struct {
    EColorFormat in;
    std::vector<unsigned char> input;
    std::vector<unsigned char> expected;  // B G R per pixel
  } cases[] = {
      {kYuy2, {16, 128, 235, 128}, {0, 0, 0, 254, 254, 254, kStale, kStale}},
      {kYOnly, {16, 235}, {0, 0, 0, 254, 254, 254, kStale, kStale}},
      {kUyvy, {0, 0, 0, 0}, {0, 135, 0, 0, 135, 0, kStale, kStale}},
  };
  for (auto c : cases) {
    CYuvtoRgbVideoScaler s;
    Configure(s, c.in, kRgb24, {"", 2, 1, {0, 0, 2, 1}, 2, 1, {0, 0, 2, 1}}, {false, true, false}, {});
    EXPECT_EQ(ScaleInto(s, c.input, 8), c.expected) << c.in;
  }
}

}  // namespace
