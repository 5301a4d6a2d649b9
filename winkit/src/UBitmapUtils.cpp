/*
 * Greys a bitmap in place: MakeMonochrome copies the bits out, Grey rewrites them pixel by pixel
 * through the tables of UColorSpace, and the result is put back. ReadPixel and WritePixel hide the
 * layouts of 15, 16, 24 and 32 bits from it.
 */
#include "winkit/UBitmapUtils.h"

#include <vector>

#include "enginebase/UColorSpace.h"

namespace {

using CS = UColorSpace;

struct Rgb {
  BYTE r, g, b;
};

// Low byte first: the bytes 00 F8 read as 0xF800.
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

void WriteWord(BYTE* p, WORD w) {
  p[0] = static_cast<BYTE>(w & 0xFF);
  p[1] = static_cast<BYTE>(w >> 8);
}

Rgb ReadPixel(const BYTE* p, WORD bitsPerPixel) {
  if (bitsPerPixel == 15) {
    const WORD w = ReadWord(p);
    // Blue sits in the low bits of the word, so it is shifted up to fill its byte while red and
    // green are shifted down.
    return {BYTE((w & CS::sRGB555RMask) >> CS::sRGB555RShift), BYTE((w & CS::sRGB555GMask) >> CS::sRGB555GShift),
            BYTE((w & CS::sRGB555BMask) << CS::sRGB555BShift)};
  }
  if (bitsPerPixel == 16) {
    const WORD w = ReadWord(p);
    return {BYTE((w & CS::sRGB565RMask) >> CS::sRGB565RShift), BYTE((w & CS::sRGB565GMask) >> CS::sRGB565GShift),
            BYTE((w & CS::sRGB565BMask) << CS::sRGB565BShift)};
  }
  // 24 and 32 bits store blue first; the fourth byte of a 32-bit pixel is neither read nor
  // written.
  return {p[2], p[1], p[0]};
}

void WritePixel(BYTE* p, WORD bitsPerPixel, Rgb c) {
  if (bitsPerPixel == 15) return WriteWord(p, CS::MakeRgb555(c.r, c.g, c.b));
  if (bitsPerPixel == 16) return WriteWord(p, CS::MakeRgb565(c.r, c.g, c.b));
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
}

// Dark pixels stay; the others become neutral grey of a luma of at least 128.
void Grey(BYTE* pixel, WORD bitsPerPixel) {
  const Rgb c = ReadPixel(pixel, bitsPerPixel);
  LONG y = CS::sCliping[(CS::sRedCy[c.r] + CS::sGreenCy[c.g] + CS::sBlueCy[c.b] + 4096) >> 8];
  // A luma of 30 keeps its colour, 90 is raised to 128, and 200 stays 200.
  if (y <= 30) return;
  if (y < 128) y = 128;
  WritePixel(pixel, bitsPerPixel,
             {CS::sCliping[(CS::sY[y] + CS::sCrRed[128]) >> 7],
              CS::sCliping[(CS::sY[y] + CS::sCbGreen[128] + CS::sCrGreen[128]) >> 7],
              CS::sCliping[(CS::sY[y] + CS::sCbBlue[128]) >> 7]});
}

}  // namespace

unsigned char UBitmapUtils::GetBytesPerPixel(unsigned short bitsPerPixel) {
  switch (bitsPerPixel) {
    case 15: case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
  }
}

void UBitmapUtils::MakeMonochrome(HBITMAP& bitmap) {
  BITMAP description {};
  if (!bitmap || !GetObjectA(bitmap, sizeof description, &description)) return;
  const unsigned char pixelBytes = GetBytesPerPixel(description.bmBitsPixel);
  // A line shorter than its pixels would send the loop below past the end of the bits.
  if (!pixelBytes || description.bmWidth <= 0 || description.bmHeight <= 0 ||
      description.bmWidthBytes < description.bmWidth * pixelBytes)
    return;
  const LONG size = description.bmWidthBytes * description.bmHeight;
  std::vector<BYTE> bits(static_cast<std::size_t>(size));
  // Returning here leaves the bitmap as it was, since nothing has been written back.
  if (GetBitmapBits(bitmap, size, bits.data()) != size) return;
  for (LONG row = 0; row < description.bmHeight; ++row) {
    // Lines step by bmWidthBytes because they can be padded: 101 pixels of 24 bits fill 303 bytes
    // of a 304-byte line.
    BYTE* line = bits.data() + static_cast<std::size_t>(row) * description.bmWidthBytes;
    for (LONG x = 0; x < description.bmWidth; ++x) Grey(line + x * pixelBytes, description.bmBitsPixel);
  }
  SetBitmapBits(bitmap, static_cast<DWORD>(size), bits.data());
}
