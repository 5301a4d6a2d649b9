#include "RgbYuvFixtures.h"

#include "YuvFrames.h"

namespace {

// A picture whose neighbouring pixels all differ in every channel, so a wrong pick shows.
SRgbValue PictureColour(int x, int y) {
  return {(x * 53 + y * 97 + 17) & 0xFF, (x * 29 + y * 131 + 80) & 0xFF, (x * 71 + y * 37 + 200) & 0xFF};
}

// The colour the scaler sees: 16-bit pixels keep only the top bits of each channel.
SRgbValue SourceColour(EColorFormat c, int x, int y) {
  unsigned char pixel[4];
  PutRgb(c, pixel, PictureColour(x, y));
  return GetRgb(c, pixel);
}

void StorePixel(EColorFormat c, unsigned char* at, SRgbValue p) {
  PutRgb(c, at, p);
  if (RgbPixelSize(c) == 4) at[RgbSpareByte(c)] = 0x5A;
}

}  // namespace

// Picture line y is stored at memory line y, or bottom-up when the case is flipped.
std::vector<unsigned char> MakeRgbYuvInput(const SRgbYuvCase& c) {
  const int lineSize = RgbLineSize(c.input, c.originalWidth);
  std::vector<unsigned char> frame(std::size_t(lineSize) * c.originalHeight, 0x33);
  for (int y = 0; y < c.originalHeight; ++y) {
    const int line = c.flip ? c.originalHeight - 1 - y : y;
    for (int x = 0; x < c.originalWidth; ++x) {
      StorePixel(c.input, &frame[std::size_t(line) * lineSize + x * RgbPixelSize(c.input)], PictureColour(x, y));
    }
  }
  return frame;
}

namespace {

bool MaskByte(int x, int y) { return (x + 2 * y) % 3 != 0; }

std::vector<unsigned char> MakeMask(const SRgbYuvCase& c) {
  std::vector<unsigned char> mask(std::size_t(c.originalWidth) * c.originalHeight);
  for (int y = 0; y < c.originalHeight; ++y) {
    for (int x = 0; x < c.originalWidth; ++x) mask[std::size_t(y) * c.originalWidth + x] = MaskByte(x, y) ? 1 : 0;
  }
  return mask;
}

// Output pixel (j, i) of the rectangle may be written when the mask byte of the input pixel that the
// mask maps give is set; flipped, the output line counts from the bottom of the rectangle.
bool MaskAllows(const SRgbYuvCase& c, int j, int i) {
  if (!c.masked) return true;
  const int line = c.flip ? c.outputRect.height - 1 - i : i;
  return MaskByte(c.inputRect.x + j * c.inputRect.width / c.outputRect.width,
                  c.inputRect.y + line * c.inputRect.height / c.outputRect.height);
}

int Luma(SRgbValue p) { return (66 * p.red + 129 * p.green + 25 * p.blue + 4096) >> 8; }
int Cb(SRgbValue p) { return (-38 * p.red - 74 * p.green + 112 * p.blue + 32768) >> 8; }
int Cr(SRgbValue p) { return (112 * p.red - 94 * p.green - 18 * p.blue + 32768) >> 8; }

using yuvframes::EPlane;

// Luma of the black border: 22 in the planar layouts, 16 in the others.
int BlackLuma(EColorFormat c) { return yuvframes::IsPlanar(c) ? 22 : 16; }

// Byte of plane p for target pixel (x, y) in a frame of width w and height h.
std::size_t Offset(EColorFormat c, EPlane p, int x, int y, int w, int h) {
  if (p == EPlane::kY) return yuvframes::SampleAt(c, p, x, y, w, h);
  const yuvframes::SGrid grid = yuvframes::ChromaGrid(c);
  return yuvframes::SampleAt(c, p, x / grid.columns, y / grid.rows, w, h);
}

bool IsWritten(EColorFormat c) {
  for (EColorFormat l : kRgbYuvLayouts) {
    if (l == c) return true;
  }
  return false;
}

const char* FormatName(EColorFormat c) {
  switch (c) {
    case kRgb555: return "RGB555";
    case kRgb565: return "RGB565";
    case kRgb24: return "RGB24";
    case kRgbx32: return "RGBX32";
    case kXbgr32: return "XBGR32";
    case kRgba32: return "RGBA32";
    case kRgb32: return "RGB32";
    case kAyuv: return "AYUV";
    case kUyvy: return "UYVY";
    case kYuy2: return "YUY2";
    case kYvyu: return "YVYU";
    case kIyuv: return "IYUV";
    case kYv12: return "YV12";
    case kYvu9: return "YVU9";
    case kYOnly: return "Y only";
    default: return "other";
  }
}

}  // namespace

void SetUpRgbYuvCase(CVideoScaler& s, const SRgbYuvCase& c, const unsigned char* mask) {
  SetInputFrame(s, c.input, c.originalWidth, c.originalHeight, c.inputRect);
  s.SetFlip(c.flip);
  s.SetColor(c.colour);
  s.SetGreyU(kTestGreyU);
  s.SetGreyV(kTestGreyV);
  s.SetMask(c.masked ? mask : nullptr);
  SetOutputFrame(s, c.output, c.targetWidth, c.targetHeight, c.outputRect);
}

std::vector<unsigned char> ScaleRgbYuvCase(CVideoScaler& s, const SRgbYuvCase& c) {
  std::vector<unsigned char> input = MakeRgbYuvInput(c);
  const std::vector<unsigned char> mask = MakeMask(c);
  std::vector<unsigned char> output(yuvframes::FrameSize(c.output, c.targetWidth, c.targetHeight), kStale);
  SetUpRgbYuvCase(s, c, mask.data());
  s.SetInputData(input.data());
  s.SetOutputData(output.data());
  s.Scale();
  return output;
}

std::vector<unsigned char> ExpectedRgbYuvFrame(const SRgbYuvCase& c) {
  const int w = c.targetWidth, h = c.targetHeight;
  std::vector<unsigned char> out(yuvframes::FrameSize(c.output, w, h), kStale);
  if (!IsWritten(c.output)) return out;
  const yuvframes::SGrid layout = yuvframes::ChromaGrid(c.output);
  const SFrameRect& in = c.inputRect;
  const SFrameRect& r = c.outputRect;
  auto put = [&](EPlane p, int x, int y, int value) { out[Offset(c.output, p, x, y, w, h)] = value; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int j = x - r.x, i = y - r.y;
      if (j < 0 || j >= r.width || i < 0 || i >= r.height) {
        if (c.masked) continue;  // a masked scaler blacks nothing
        put(EPlane::kY, x, y, BlackLuma(c.output));
        if (layout.columns) put(EPlane::kU, x, y, 128), put(EPlane::kV, x, y, 128);
        if (c.output == kAyuv) out[(y * w + x) * 4] = 0;
        continue;
      }
      if (MaskAllows(c, j, i)) {
        put(EPlane::kY, x, y, Luma(SourceColour(c.input, in.x + j * in.width / r.width, in.y + i * in.height / r.height)));
      }
      if (!layout.columns || j % layout.columns || i % layout.rows) continue;
      if (!c.colour) {
        put(EPlane::kU, x, y, kTestGreyU), put(EPlane::kV, x, y, kTestGreyV);
      } else if (MaskAllows(c, j, i)) {
        // Chroma sample (k, m) is the input pixel that maps onto the chroma plane's width and height give.
        const int k = j / layout.columns, m = i / layout.rows;
        const SRgbValue p = SourceColour(c.input, in.x + k * in.width / (r.width / layout.columns),
                                       in.y + m * in.height / (r.height / layout.rows));
        put(EPlane::kU, x, y, Cb(p)), put(EPlane::kV, x, y, Cr(p));
      }
    }
  }
  return out;
}

std::vector<std::string> RgbYuvHex(const std::vector<unsigned char>& frame) { return HexLines(frame, 16, 1); }

std::vector<SRgbYuvCase> ForEachLayout(const SRgbYuvCase& base, const std::vector<EColorFormat>& layouts) {
  std::vector<SRgbYuvCase> cases;
  for (EColorFormat layout : layouts) {
    SRgbYuvCase c = base;
    c.output = layout;
    c.name = base.name + ", " + FormatName(base.input) + " to " + FormatName(layout);
    cases.push_back(c);
  }
  return cases;
}
