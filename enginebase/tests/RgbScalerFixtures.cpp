#include "RgbScalerFixtures.h"

#include <cstdio>
#include <cstring>

namespace rgbscaler {

namespace {

// Bytes per pixel and channel positions. 16-bit layouts have no byte positions.
struct SLayout {
  int bytes, red, green, blue;
};

SLayout Layout(EColorFormat color) {
  switch (color) {
    case kRgb555: case kRgb565: return {2, -1, -1, -1};
    case kRgb24: return {3, 2, 1, 0};
    case kRgbx32: return {4, 0, 1, 2};
    case kXbgr32: return {4, 3, 2, 1};
    case kRgba32: case kRgb32: return {4, 2, 1, 0};
    default:
      ADD_FAILURE() << "not an RGB layout: " << color;
      return {1, 0, 0, 0};
  }
}

int Word(const unsigned char* p) { return p[0] | p[1] << 8; }

void PutWord(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>(v >> 8 & 0xFF);
}

// 16-bit components keep their place in the top bits of the byte.
SColor Decode(EColorFormat color, const unsigned char* p) {
  const int v = Word(p);
  switch (color) {
    case kRgb555: return {(v >> 10 & 31) << 3, (v >> 5 & 31) << 3, (v & 31) << 3};
    case kRgb565: return {(v >> 11 & 31) << 3, (v >> 5 & 63) << 2, (v & 31) << 3};
    default: {
      const SLayout l = Layout(color);
      return {p[l.red], p[l.green], p[l.blue]};
    }
  }
}

void Encode(EColorFormat color, SColor c, unsigned char* p) {
  switch (color) {
    case kRgb555: PutWord(p, (c.red >> 3) << 10 | (c.green >> 3) << 5 | c.blue >> 3); break;
    case kRgb565: PutWord(p, (c.red >> 3) << 11 | (c.green >> 2) << 5 | c.blue >> 3); break;
    default: {
      const SLayout l = Layout(color);
      p[l.red] = static_cast<unsigned char>(c.red);
      p[l.green] = static_cast<unsigned char>(c.green);
      p[l.blue] = static_cast<unsigned char>(c.blue);
    }
  }
}

}  // namespace

SColor SourceColor(int x, int line) {
  return {(0x13 + 0x20 * x) & 0xFF, (0x2D + 0x28 * line) & 0xFF, (0x46 + 0x10 * (x + line)) & 0xFF};
}

int LineSize(EColorFormat color, USHORT width) {
  const int bytes = Layout(color).bytes * width;
  return color == kRgb24 ? (bytes + 3) & ~3 : bytes;
}

std::vector<unsigned char> MakeInput(EColorFormat color, USHORT width, USHORT height) {
  const SLayout l = Layout(color);
  const int line = LineSize(color, width);
  std::vector<unsigned char> frame(static_cast<std::size_t>(line) * height, kInputPad);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* p = frame.data() + y * line + x * l.bytes;
      Encode(color, SourceColor(x, y), p);
      if (l.bytes == 4) p[6 - l.red - l.green - l.blue] = static_cast<unsigned char>(0xA0 + x + 16 * y);
      if (color == kRgb555 && (x + y) % 2) p[1] |= 0x80;
    }
  }
  return frame;
}

std::vector<unsigned char> Checkerboard(USHORT width, USHORT height) {
  std::vector<unsigned char> mask(std::size_t{width} * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) mask[y * width + x] = (x + y) % 2;
  }
  return mask;
}

std::vector<unsigned char> Expected(const SCase& c, bool picture) {
  const int bytes = Layout(c.outColor).bytes;
  const int line = LineSize(c.outColor, c.outWidth);
  std::vector<unsigned char> frame(static_cast<std::size_t>(line) * c.outHeight, kStale);
  const auto at = [&](int x, int memoryLine) { return frame.data() + memoryLine * line + x * bytes; };
  // A flipped picture lies in the frame upside down, so its first memory line is the bottom border's.
  const int top = c.flip ? c.outHeight - c.out.y - c.out.height : c.out.y;
  if (c.mask.empty()) {
    for (int y = 0; y < c.outHeight; ++y) {
      for (int x = 0; x < c.outWidth; ++x) {
        const bool inside = y >= top && y < top + c.out.height && x >= c.out.x && x < c.out.x + c.out.width;
        if (!inside) std::memset(at(x, y), 0, bytes);
      }
    }
  }
  if (!picture) return frame;

  const std::vector<unsigned char> input = MakeInput(c.inColor, c.inWidth, c.inHeight);
  const int inBytes = Layout(c.inColor).bytes;
  const int inLine = LineSize(c.inColor, c.inWidth);
  // Whole pixels, the unused byte included, only where whole lines can be copied.
  const bool wholePixels = c.inColor == c.outColor && ((c.in.width == c.out.width && c.mask.empty()) || bytes == 2);
  for (int i = 0; i < c.out.height; ++i) {
    for (int j = 0; j < c.out.width; ++j) {
      const int column = c.in.x + j * c.in.width / c.out.width;
      const int row = c.in.y + i * c.in.height / c.out.height;  // of the picture
      if (!c.mask.empty()) {
        const int maskRow = c.in.y + (c.flip ? c.out.height - 1 - i : i) * c.in.height / c.out.height;
        if (!c.mask[maskRow * c.inWidth + column]) continue;
      }
      const int inMemoryLine = c.flip ? c.inHeight - 1 - row : row;
      const unsigned char* source = input.data() + inMemoryLine * inLine + column * inBytes;
      unsigned char* target = at(c.out.x + j, top + i);
      if (wholePixels) {
        std::memcpy(target, source, bytes);
      } else {
        Encode(c.outColor, Decode(c.inColor, source), target);
      }
    }
  }
  return frame;
}

std::vector<unsigned char> Scale(CVideoScaler& scaler, const SCase& c) {
  SetInputFrame(scaler, c.inColor, c.inWidth, c.inHeight, c.in);
  scaler.SetFlip(c.flip);
  EXPECT_TRUE(c.mask.empty() || c.mask.size() == std::size_t{c.inWidth} * c.inHeight) << c.name;
  if (!c.mask.empty()) scaler.SetMask(c.mask.data());
  scaler.SetColor(!c.grey);
  SetOutputFrame(scaler, c.outColor, c.outWidth, c.outHeight, c.out);

  std::vector<unsigned char> input = MakeInput(c.inColor, c.inWidth, c.inHeight);
  std::vector<unsigned char> other(input.size(), kOtherPicture);
  std::vector<unsigned char> output(static_cast<std::size_t>(LineSize(c.outColor, c.outWidth)) * c.outHeight, kStale);
  scaler.SetOutputData(output.data());
  scaler.SetInputData(other.data());
  scaler.Scale();
  scaler.SetInputData(input.data());
  scaler.Scale();
  return output;
}

std::vector<unsigned char> ScaleFrame(CVideoScaler& scaler, EColorFormat inColor, std::vector<unsigned char> input,
                                      USHORT width, USHORT height, EColorFormat outColor) {
  scaler.SetInputColor(inColor);
  scaler.SetOriginalWidth(width);
  scaler.SetOriginalHeight(height);
  scaler.SetTargetWidth(width);
  scaler.SetTargetHeight(height);
  scaler.SetOutputColor(outColor);
  std::vector<unsigned char> output(static_cast<std::size_t>(LineSize(outColor, width)) * height, kStale);
  scaler.SetInputData(input.data());
  scaler.SetOutputData(output.data());
  scaler.Scale();
  return output;
}

std::vector<std::string> Rows(const std::vector<unsigned char>& frame, const SCase& c) {
  const int bytes = Layout(c.outColor).bytes;
  const int line = LineSize(c.outColor, c.outWidth);
  std::vector<std::string> rows;
  for (std::size_t start = 0; start + line <= frame.size(); start += line) {
    std::string row;
    for (int k = 0; k < line; ++k) {
      if (k && k % bytes == 0) row += ' ';
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", frame[start + k]);
      row += hex;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace rgbscaler
