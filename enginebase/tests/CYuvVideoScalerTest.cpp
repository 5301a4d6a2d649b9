#include "enginebase/CYuvVideoScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YuvFrames.h"

namespace {

using namespace yuvframes;

// Lines are copied whole (the byte of an AYUV pixel that is no sample included) when the layouts and
// widths match, nothing is masked and the input rectangle starts on a pixel group.
bool CopiesLines(EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m) {
  const bool packed = out == kAyuv || out == kUyvy || out == kYuy2 || out == kYvyu;
  return packed && in == out && m.color && !m.masked && g.input.width == g.output.width &&
         g.input.x % ChromaGrid(in).columns == 0;
}

// Borders of the target frame as the base blacks them: luma 16 (22 in the planar layouts), chroma 128.
void BlackBorders(std::vector<unsigned char>& frame, EColorFormat out, const SGeometry& g) {
  const SFrameRect& r = g.output;
  const auto outside = [&](int x, int y, int columns, int rows) {
    return x < r.x / columns || x >= (r.x + r.width) / columns || y < r.y / rows || y >= (r.y + r.height) / rows;
  };
  for (int y = 0; y < g.targetHeight; ++y) {
    for (int x = 0; x < g.targetWidth; ++x) {
      if (!outside(x, y, 1, 1)) continue;
      frame[SampleAt(out, kY, x, y, g.targetWidth, g.targetHeight)] = IsPlanar(out) ? 22 : 16;
      if (out == kAyuv) frame[4 * (std::size_t(y) * g.targetWidth + x)] = 0;
    }
  }
  const SGrid c = ChromaGrid(out);
  if (!c.columns) return;
  for (int y = 0; y < g.targetHeight / c.rows; ++y) {
    for (int x = 0; x < g.targetWidth / c.columns; ++x) {
      if (!outside(x, y, c.columns, c.rows)) continue;
      for (const EPlane p : {kU, kV}) frame[SampleAt(out, p, x, y, g.targetWidth, g.targetHeight)] = 128;
    }
  }
}

// Every output sample is the input sample of its own plane at the nearest-neighbour position, luma
// under the mask of its pixel, chroma under the mask of the first pixel it covers (packed) or of the
// second pixel of its first line (planar); grey mode writes the grey chroma whatever the mask.
std::vector<unsigned char> Expected(EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m,
                                    const std::vector<unsigned char>& input, const std::vector<unsigned char>& mask) {
  std::vector<unsigned char> frame(FrameSize(out, g.targetWidth, g.targetHeight), kStale);
  if (!m.masked) BlackBorders(frame, out, g);
  const SFrameRect& r = g.output;
  const auto at = [&](EPlane p, int x, int y) -> unsigned char& {
    return frame[SampleAt(out, p, x, y, g.targetWidth, g.targetHeight)];
  };
  const auto source = [&](EPlane p, SSource s) { return input[SampleAt(in, p, s.x, s.y, g.width, g.height)]; };
  for (int i = 0; i < r.height; ++i) {
    for (int j = 0; j < r.width; ++j) {
      if (m.masked && !MaskAllows(g, m.flip, mask, j, i)) continue;
      at(kY, r.x + j, r.y + i) = source(kY, SourceOf(g, m.flip, {1, 1}, r.width, r.height, j, i));
      if (CopiesLines(in, out, g, m) && out == kAyuv) {
        frame[4 * (std::size_t(r.y + i) * g.targetWidth + r.x + j)] = kSpare;
      }
    }
  }
  const SGrid c = ChromaGrid(out), ci = ChromaGrid(in);
  if (!c.columns) return frame;
  const int width = r.width / c.columns, height = r.height / c.rows, offset = IsPlanar(out) ? 1 : 0;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      if (m.color && m.masked && !MaskAllows(g, m.flip, mask, j * c.columns + offset, i * c.rows)) continue;
      for (const EPlane p : {kU, kV}) {
        const BYTE grey = p == kU ? kGreyU : kGreyV;
        const bool chroma = m.color && ci.columns;
        at(p, r.x / c.columns + j, r.y / c.rows + i) =
            chroma ? source(p, SourceOf(g, m.flip, ci, width, height, j, i)) : grey;
      }
    }
  }
  return frame;
}

std::string Describe(EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m) {
  return std::to_string(in) + " -> " + std::to_string(out) + ", " + g.name + (m.flip ? ", flipped" : "") +
         (m.color ? "" : ", grey") + (m.masked ? ", masked" : "");
}

TEST(CYuvVideoScaler, EveryLayoutToEveryLayoutAtEveryGeometryAndMode) {
  for (const SGeometry& g : kGeometries) {
    const std::vector<unsigned char> mask = MakeMask(g.width, g.height);
    for (const EColorFormat in : kYuvLayouts) {
      std::vector<unsigned char> input = MakeFrame(in, g.width, g.height);
      for (const EColorFormat out : kYuvLayouts) {
        for (const SMode& m : kModes) {
          CYuvVideoScaler s;
          Configure(s, in, out, g, m, mask);
          const std::vector<unsigned char> frame = ScaleInto(s, input, FrameSize(out, g.targetWidth, g.targetHeight));
          EXPECT_TRUE(SameBytes(frame, Expected(in, out, g, m, input, mask))) << Describe(in, out, g, m);
        }
      }
    }
  }
}

// Picture bytes spelled out, to pin the model above to the layouts' definitions.
TEST(CYuvVideoScaler, PackedToPlanarTakesTheChromaOfTheFirstLineOfEachPair) {
  // YUY2 4 x 2: Y0 U Y1 V per pair.
  std::vector<unsigned char> input = {10, 20, 11, 30, 12, 21, 13, 31,  //
                                      14, 22, 15, 32, 16, 23, 17, 33};
  CYuvVideoScaler s;
  Configure(s, kYuy2, kIyuv, {"", 4, 2, {0, 0, 4, 2}, 4, 2, {0, 0, 4, 2}}, {false, true, false}, {});
  EXPECT_EQ(ScaleInto(s, input, 12), (std::vector<unsigned char>{10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 30, 31}));
}

TEST(CYuvVideoScaler, LumaOnlyInputGivesTheGreyChroma) {
  std::vector<unsigned char> input = {40, 41, 42, 43};
  CYuvVideoScaler s;
  Configure(s, kYOnly, kUyvy, {"", 4, 1, {0, 0, 4, 1}, 4, 1, {0, 0, 4, 1}}, {false, true, false}, {});
  EXPECT_EQ(ScaleInto(s, input, 8), (std::vector<unsigned char>{90, 40, 170, 41, 90, 42, 170, 43}));
}

// The named-only layouts have neither a writer nor a black fill.
TEST(CYuvVideoScaler, NamedOnlyOutputsAreLeftAsTheyWere) {
  for (const EColorFormat out : {kY411, kY211, kIf09}) {
    std::vector<unsigned char> input = MakeFrame(kYuy2, 8, 4);
    CYuvVideoScaler s;
    Configure(s, kYuy2, out, {"", 8, 4, {0, 0, 8, 4}, 8, 4, {0, 0, 4, 4}}, {false, true, false}, {});
    EXPECT_EQ(ScaleInto(s, input, 64), std::vector<unsigned char>(64, kStale)) << out;
  }
}


// U and V of one frame are read and written at the same positions: a frame whose U and V planes
// hold the same ramp scales, down and up and into every layout, to equal U and V, byte for byte.
// Planar inputs also come with lines wider than the picture (a padded decoder buffer).
TEST(CYuvVideoScaler, IdenticalChromaRampsScaleToIdenticalUAndV) {
  struct SSize {
    int width, height, targetWidth, targetHeight, padding;
    int x = 0, y = 0;  // of the input rectangle, which keeps the rest of the picture
  };
  const SSize sizes[] = {{320, 240, 176, 144, 0}, {176, 144, 352, 288, 0}, {720, 576, 352, 288, 0},
                         {64, 48, 640, 480, 0},   {320, 240, 160, 120, 32}, {176, 144, 320, 240, 16},
                         {320, 240, 176, 144, 0, 1, 1},  {320, 240, 352, 288, 0, 3, 2}, {320, 240, 352, 288, 16, 5, 3}};
  for (const SSize& size : sizes) {
    for (const EColorFormat in : kYuvLayouts) {
      const int padding = IsPlanar(in) ? size.padding : 0;
      const int lineWidth = size.width + padding;
      const SGrid inGrid = ChromaGrid(in);
      if (!inGrid.columns) continue;
      std::vector<unsigned char> input = MakeFrame(in, lineWidth, size.height);
      for (int y = 0; y < size.height / inGrid.rows; ++y)
        for (int x = 0; x < lineWidth / inGrid.columns; ++x)
          for (const EPlane p : {kU, kV}) input[SampleAt(in, p, x, y, lineWidth, size.height)] = (x * 3 + y) & 0xFF;
      for (const EColorFormat out : kYuvLayouts) {
        const SGrid outGrid = ChromaGrid(out);
        if (!outGrid.columns) continue;
        SCOPED_TRACE(testing::Message() << in << " -> " << out << ", " << size.width << "x" << size.height << " -> "
                                        << size.targetWidth << "x" << size.targetHeight << ", padding " << padding);
        CYuvVideoScaler s;
        const SGeometry whole{"", size.width, size.height,
                              {USHORT(size.x), USHORT(size.y), USHORT(size.width - 2 * size.x), USHORT(size.height - 2 * size.y)},
                              size.targetWidth, size.targetHeight,
                              {0, 0, USHORT(size.targetWidth), USHORT(size.targetHeight)}};
        Configure(s, in, out, whole, {false, true, false}, {});
        s.SetInputImageWidth(static_cast<SHORT>(lineWidth));
        const std::vector<unsigned char> frame = ScaleInto(s, input, FrameSize(out, size.targetWidth, size.targetHeight));
        int differing = 0;
        for (int y = 0; y < size.targetHeight / outGrid.rows; ++y)
          for (int x = 0; x < size.targetWidth / outGrid.columns; ++x)
            differing += frame[SampleAt(out, kU, x, y, size.targetWidth, size.targetHeight)] !=
                         frame[SampleAt(out, kV, x, y, size.targetWidth, size.targetHeight)];
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

}  // namespace
