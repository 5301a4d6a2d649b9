/*
 * Builds the input frames, runs a scaler on them and works out the frame it must produce. Scale
 * and Expected both start from MakeInput and from an output buffer of kStale bytes, so their
 * results can be compared byte for byte, including bytes that must stay unwritten. Expected goes
 * from output pixel back to input pixel, in the order border, mask, then colour. Rows turns either
 * frame into text for the comparison.
 */
#include "RgbScalerFixtures.h"

#include <cstring>
#include <utility>

namespace rgbscaler {

SRgbValue SourceColor(int x, int line) {
  // Red wraps after eight columns, as 8 * 0x20 is 256: x = 8 gives 0x13 again, like x = 0.
  return {(0x13 + 0x20 * x) & 0xFF, (0x2D + 0x28 * line) & 0xFF, (0x46 + 0x10 * (x + line)) & 0xFF};
}

std::vector<unsigned char> MakeInput(EColorFormat color, USHORT width, USHORT height) {
  const int bytes = RgbPixelSize(color);
  const int line = RgbLineSize(color, width);
  // The fill is what remains in the padding of RGB24 lines, since the loops write pixels only.
  std::vector<unsigned char> frame(static_cast<std::size_t>(line) * height, kInputPad);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* p = frame.data() + y * line + x * bytes;
      PutRgb(color, p, SourceColor(x, y));
      // Pixel (1, 2) gets 0xA0 + 1 + 32 = 0xC1, so a spare byte taken from the wrong pixel shows.
      if (bytes == 4) p[RgbSpareByte(color)] = static_cast<unsigned char>(0xA0 + x + 16 * y);
      // The word is little-endian, so its top bit is in the second byte.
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
  const int bytes = RgbPixelSize(c.outColor);
  const int line = RgbLineSize(c.outColor, c.outWidth);
  std::vector<unsigned char> frame(static_cast<std::size_t>(line) * c.outHeight, kStale);
  const auto at = [&](int x, int memoryLine) { return frame.data() + memoryLine * line + x * bytes; };
  // A flipped picture lies in the frame upside down, so its first memory line is the bottom border's.
  const int top = c.flip ? c.outHeight - c.out.y - c.out.height : c.out.y;
  // Without a mask the pixels around the rectangle turn to zero; with one they keep kStale. Line
  // padding keeps kStale in both cases, because the clearing goes pixel by pixel.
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
  const int inBytes = RgbPixelSize(c.inColor);
  const int inLine = RgbLineSize(c.inColor, c.inWidth);
  // Whole pixels, the unused byte included, only where whole lines can be copied.
  const bool wholePixels = c.inColor == c.outColor && ((c.in.width == c.out.width && c.mask.empty()) || bytes == 2);
  for (int i = 0; i < c.out.height; ++i) {
    for (int j = 0; j < c.out.width; ++j) {
      // Integer division rounds down: 4 columns stretched to 6 read columns 0, 0, 1, 2, 2, 3.
      const int column = c.in.x + j * c.in.width / c.out.width;
      const int row = c.in.y + i * c.in.height / c.out.height;  // of the picture
      if (!c.mask.empty()) {
        // The output line is reversed before scaling, not after. Flipped from 4 lines to 6 with
        // in.y = 0, line i = 1 takes mask row 4 * 4 / 6 = 2, while its picture row is 1 * 4 / 6 =
        // 0.
        const int maskRow = c.in.y + (c.flip ? c.out.height - 1 - i : i) * c.in.height / c.out.height;
        if (!c.mask[maskRow * c.inWidth + column]) continue;
      }
      const int inMemoryLine = c.flip ? c.inHeight - 1 - row : row;
      const unsigned char* source = input.data() + inMemoryLine * inLine + column * inBytes;
      unsigned char* target = at(c.out.x + j, top + i);
      if (wholePixels) {
        std::memcpy(target, source, bytes);
      } else {
        PutRgb(c.outColor, target, GetRgb(c.inColor, source));
      }
    }
  }
  return frame;
}

std::vector<unsigned char> Scale(CVideoScaler& scaler, const SCase& c) {
  SetInputFrame(scaler, c.inColor, c.inWidth, c.inHeight, c.in);
  scaler.SetFlip(c.flip);
  EXPECT_TRUE(c.mask.empty() || c.mask.size() == std::size_t{c.inWidth} * c.inHeight) << c.name;
  // An empty mask does not clear one set earlier, so reusing a scaler after a masked case needs
  // care; RunCases makes a new scaler for each case.
  if (!c.mask.empty()) scaler.SetMask(c.mask.data());
  scaler.SetColor(!c.grey);
  SetOutputFrame(scaler, c.outColor, c.outWidth, c.outHeight, c.out);

  std::vector<unsigned char> input = MakeInput(c.inColor, c.inWidth, c.inHeight);
  std::vector<unsigned char> other(input.size(), kOtherPicture);
  const std::size_t size = static_cast<std::size_t>(RgbLineSize(c.outColor, c.outWidth)) * c.outHeight;
  std::vector<unsigned char> output(size, kStale);
  scaler.SetOutputData(output.data());
  // Both scales write to the same output buffer, so if the second did nothing, the result would
  // show the 0x33 picture.
  scaler.SetInputData(other.data());
  scaler.Scale();
  scaler.SetInputData(input.data());
  scaler.Scale();
  return output;
}

std::vector<unsigned char> ScaleFrame(CVideoScaler& scaler, EColorFormat inColor, std::vector<unsigned char> input,
                                      USHORT width, USHORT height, EColorFormat outColor) {
  const std::size_t size = static_cast<std::size_t>(RgbLineSize(outColor, width)) * height;
  return ScaleWholeFrame(scaler, inColor, std::move(input), width, height, outColor, size);
}

std::vector<std::string> Rows(const std::vector<unsigned char>& frame, const SCase& c) {
  // One group per pixel, with RGB24 padding following the last pixel of its line.
  return HexLines(frame, RgbLineSize(c.outColor, c.outWidth), RgbPixelSize(c.outColor));
}

}  // namespace rgbscaler
