/*
 * Builds test frames from a formula and works out, pixel by pixel, the RGB frame a scaler should
 * produce from them. SampleAt is the one place that knows where a sample lies in memory: MakeFrame
 * writes through it and ExpectedRgb reads through it. SourceOf and MaskAllows map output positions
 * back to input positions with truncating integer division. On the scaler's side, Configure sets
 * formats, rectangles and mode, and ScaleInto then supplies the buffers and runs it.
 */
#include "YuvFrames.h"

#include <algorithm>

namespace yuvframes {

SGrid ChromaGrid(EColorFormat c) {
  switch (c) {
    case kAyuv: return {1, 1};
    case kUyvy: case kYuy2: case kYvyu: return {2, 1};
    case kIyuv: case kYv12: return {2, 2};
    case kYvu9: return {4, 4};
    default: return {0, 0};
  }
}

// A luma-only layout answers false here, although SampleAt addresses its plane like planar luma.
bool IsPlanar(EColorFormat c) { return c == kIyuv || c == kYv12 || c == kYvu9; }

// With 8 x 4 pixels, AYUV takes 128 bytes, YUY2 64, YV12 48 and YVU9 36.
std::size_t FrameSize(EColorFormat c, int width, int height) {
  const std::size_t pixels = std::size_t(width) * height;
  switch (c) {
    case kAyuv: return 4 * pixels;
    case kUyvy: case kYuy2: case kYvyu: return 2 * pixels;
    case kIyuv: case kYv12: return pixels * 3 / 2;
    case kYvu9: return pixels * 9 / 8;
    default: return pixels;
  }
}

namespace {

// Byte positions of Y, U and V inside a packed group: AYUV is A Y U V, UYVY U Y0 V Y1, YUY2 Y0 U Y1 V,
// YVYU Y0 V Y1 U.
int PackedPosition(EColorFormat c, EPlane p) {
  // The columns follow the order of EPlane, so its values index them directly.
  static const int positions[3][3] = {{1, 2, 3}, {1, 0, 2}, {0, 1, 3}};
  switch (c) {
    case kAyuv: return positions[0][p];
    case kUyvy: return positions[1][p];
    case kYuy2: return positions[2][p];
    // Every other format lands here too, so callers must pass packed formats only.
    default: return p == kY ? 0 : p == kU ? 3 : 1;  // YVYU
  }
}

}  // namespace

std::size_t SampleAt(EColorFormat c, EPlane p, int x, int y, int width, int height) {
  const std::size_t luma = std::size_t(width) * height;
  switch (c) {
    case kAyuv: return 4 * (std::size_t(y) * width + x) + PackedPosition(c, p);
    case kUyvy: case kYuy2: case kYvyu: {
      const std::size_t line = 2 * std::size_t(y) * width;
      // Two pixels share four bytes, with their lumas two bytes apart: in UYVY, x = 3 gives 4 + 1
      // + 2 = byte 7 of the line.
      if (p == kY) return line + 4 * (x / 2) + PackedPosition(c, kY) + 2 * (x % 2);
      // Here x already counts chroma samples, one per four-byte group, so it is not halved.
      return line + 4 * x + PackedPosition(c, p);
    }
    case kIyuv: case kYv12: case kYvu9: {
      if (p == kY) return std::size_t(y) * width + x;
      const int sub = c == kYvu9 ? 4 : 2;
      // IYUV stores U first; YV12 and YVU9 store V first.
      const bool first = (c == kIyuv) == (p == kU);
      // The second chroma plane follows luma and one chroma plane: for 8 x 4 pixels, U starts at
      // byte 32 * 5 / 4 = 40 in YV12 and at 34 in YVU9.
      const std::size_t plane = first ? luma : c == kYvu9 ? luma * 17 / 16 : luma * 5 / 4;
      return plane + std::size_t(y) * (width / sub) + x;
    }
    default: return std::size_t(y) * width + x;
  }
}

// The cast keeps the low eight bits, so values wrap: luma at (7, 0) is 262, stored as 6.
unsigned char Picture(EPlane p, int x, int y) { return static_cast<unsigned char>(x * 37 + y * 101 + p * 59 + 3); }

std::vector<unsigned char> MakeFrame(EColorFormat c, int width, int height) {
  std::vector<unsigned char> frame(FrameSize(c, width, height), kSpare);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame[SampleAt(c, kY, x, y, width, height)] = Picture(kY, x, y);
  }
  const SGrid g = ChromaGrid(c);
  // Without this return, a layout with no chroma would divide by zero below.
  if (!g.columns) return frame;
  for (int y = 0; y < height / g.rows; ++y) {
    for (int x = 0; x < width / g.columns; ++x) {
      for (const EPlane p : {kU, kV}) frame[SampleAt(c, p, x, y, width, height)] = Picture(p, x, y);
    }
  }
  return frame;
}

std::vector<unsigned char> MakeMask(int width, int height) {
  std::vector<unsigned char> mask(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) mask[std::size_t(y) * width + x] = (x * 3 + y * 5) % 4 != 0;
  }
  return mask;
}

void Configure(CVideoScaler& s, EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m,
               const std::vector<unsigned char>& mask) {
  SetInputFrame(s, in, static_cast<USHORT>(g.width), static_cast<USHORT>(g.height), g.input);
  s.SetFlip(m.flip);
  s.SetColor(m.color);
  s.SetMask(m.masked ? mask.data() : nullptr);
  SetOutputFrame(s, out, static_cast<USHORT>(g.targetWidth), static_cast<USHORT>(g.targetHeight), g.output);
}

// The rectangle is reduced to the plane's grid before scaling, so its odd edges round down. For
// luma, a 4-wide input at column 4 shown 8 wide takes output column 5 from 4 + 5 * 4 / 8 = 6.
SSource SourceOf(const SGeometry& g, bool flip, SGrid grid, int planeWidth, int planeHeight, int j, int i) {
  const int inWidth = g.input.width / grid.columns, inHeight = g.input.height / grid.rows;
  const int x = g.input.x / grid.columns + j * inWidth / planeWidth;
  const int line = i * inHeight / planeHeight;
  const int y = flip ? (g.height - 1 - g.input.y) / grid.rows - line : g.input.y / grid.rows + line;
  return {x, y};
}

bool MaskAllows(const SGeometry& g, bool flip, const std::vector<unsigned char>& mask, int x, int y) {
  if (flip) y = g.output.height - 1 - y;
  const int line = g.input.y + y * g.input.height / g.output.height;
  const int column = g.input.x + x * g.input.width / g.output.width;
  return mask[std::size_t(line) * g.width + column] != 0;
}

::testing::AssertionResult SameBytes(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want) {
  // Checking sizes first keeps the loop below inside both vectors.
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != want[i]) {
      return ::testing::AssertionFailure() << "byte " << i << " is " << int(got[i]) << ", expected " << int(want[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

// Wide frames run the 16-pixel loops and their ends; the odd input rectangles put chroma starts between
// samples; the same-width cases take line copies where the layouts match.
const std::vector<SGeometry> kGeometries = {
    {"same size", 8, 4, {0, 0, 8, 4}, 8, 4, {0, 0, 8, 4}},
    {"part enlarged into a frame", 8, 4, {4, 0, 4, 4}, 16, 12, {4, 4, 8, 8}},
    {"shrunk into a frame", 8, 8, {0, 0, 8, 8}, 12, 8, {4, 4, 4, 4}},
    {"odd input rectangle", 8, 4, {1, 1, 6, 2}, 8, 8, {0, 4, 8, 4}},
    {"same width, taller", 8, 4, {0, 0, 8, 4}, 8, 12, {0, 4, 8, 8}},
    {"same width from an odd column", 10, 4, {1, 0, 8, 4}, 8, 4, {0, 0, 8, 4}},
    {"same width of a wider frame, two lines onto four", 24, 2, {0, 0, 8, 2}, 8, 4, {0, 0, 8, 4}},
    {"wide, same size in a frame", 36, 4, {0, 0, 36, 4}, 40, 8, {4, 4, 36, 4}},
    {"two loops wide, to the end of the buffer", 32, 4, {0, 0, 32, 4}, 32, 4, {0, 0, 32, 4}},
    {"wide, shrunk", 72, 4, {0, 0, 72, 4}, 36, 4, {0, 0, 36, 4}},
};

// All eight combinations of flip, color and masked, in that field order.
const std::vector<SMode> kModes = {
    {false, true, false}, {true, true, false},  {false, false, false}, {true, false, false},
    {false, true, true},  {true, true, true},   {false, false, true},  {true, false, true},
};

const EColorFormat kYuvLayouts[8] = {kAyuv, kUyvy, kYuy2, kYvyu, kIyuv, kYv12, kYvu9, kYOnly};

std::size_t RgbFrameSize(EColorFormat out, int width, int height) {
  return std::size_t(RgbLineSize(out, width)) * height;
}

std::vector<unsigned char> ExpectedRgb(EColorFormat in, EColorFormat out, const SGeometry& g, const SMode& m,
                                       bool grey, const std::vector<unsigned char>& input,
                                       const std::vector<unsigned char>& mask) {
  // Starting from kStale makes bytes that must stay untouched part of the comparison.
  std::vector<unsigned char> frame(RgbFrameSize(out, g.targetWidth, g.targetHeight), kStale);
  const SFrameRect& r = g.output;
  const int bytes = RgbPixelSize(out), lineSize = RgbLineSize(out, g.targetWidth);
  // A flipped picture is written from the line that puts its top at the top of the shown frame.
  const int top = m.flip ? g.targetHeight - r.y - r.height : r.y;
  const auto pixel = [&](int x, int y) { return frame.data() + std::size_t(y) * lineSize + std::size_t(x) * bytes; };
  // Borders are cleared only without a mask; with one, they keep kStale, as do the pixels the mask
  // bars.
  for (int y = 0; y < g.targetHeight && !m.masked; ++y) {
    for (int x = 0; x < g.targetWidth; ++x) {
      if (y < top || y >= top + r.height || x < r.x || x >= r.x + r.width) std::fill_n(pixel(x, y), bytes, 0);
    }
  }
  const SGrid c = ChromaGrid(in);
  const auto source = [&](EPlane p, SSource s) { return int(input[SampleAt(in, p, s.x, s.y, g.width, g.height)]); };
  for (int i = 0; i < r.height; ++i) {
    for (int j = 0; j < r.width; ++j) {
      if (m.masked && !MaskAllows(g, m.flip, mask, j, i)) continue;
      const int y = source(kY, SourceOf(g, m.flip, {1, 1}, r.width, r.height, j, i));
      if (grey) {
        PutRgb(out, pixel(r.x + j, top + i), {GreyLevel(y), GreyLevel(y), GreyLevel(y)});
        continue;
      }
      // Chroma is scaled to the full output rectangle, since each RGB pixel needs its own U and V.
      // Without chroma planes, the configured grey values stand in, so the result is still tinted
      // unless `grey` is set.
      const SSource s = c.columns ? SourceOf(g, m.flip, c, r.width, r.height, j, i) : SSource{};
      const int u = c.columns ? source(kU, s) : kGreyU, v = c.columns ? source(kV, s) : kGreyV;
      PutRgb(out, pixel(r.x + j, top + i), {Red(y, u, v), Green(y, u, v), Blue(y, u, v)});
    }
  }
  return frame;
}

// The scaler gets bare pointers, so `size` must cover the output frame it was configured for.
std::vector<unsigned char> ScaleInto(CVideoScaler& s, std::vector<unsigned char>& input, std::size_t size) {
  std::vector<unsigned char> frame(size, kStale);
  s.SetGreyU(kGreyU);
  s.SetGreyV(kGreyV);
  s.SetInputData(input.data());
  s.SetOutputData(frame.data());
  s.Scale();
  return frame;
}

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// Coefficients are in 1/128 units, hence the shift by 7. For y = 100 and v = 170, (12516 + 8568)
// >> 7 = 164.
int Red(int y, int u, int v) { return Clamp((149 * (y - 16) + 204 * (v - 128)) >> 7); }
int Green(int y, int u, int v) { return Clamp((149 * (y - 16) - 104 * (v - 128) - 50 * (u - 128)) >> 7); }
int Blue(int y, int u, int v) { return Clamp((149 * (y - 16) + 258 * (u - 128)) >> 7); }
// Equals Red with v at its neutral 128: y = 100 gives 12516 >> 7 = 97, and y = 16 or less gives 0.
int GreyLevel(int y) { return Clamp((149 * (y - 16)) >> 7); }

}  // namespace yuvframes
