#pragma once
// Readers of one RGB source pixel for the frame writers. They are small values passed by template, so
// the byte positions or the 16-bit masks stay in registers and reading a pixel costs no branch.
#include "enginebase/CVideoScaler.h"
#include "enginebase/UColorSpace.h"

struct SRgb {
  BYTE red, green, blue;
};

// A 24- or 32-bit pixel: each channel at its byte position.
struct SRgbPixelSource {
  SRgbPositions positions;

  static constexpr SRgbPixelSource For(EColorFormat color) { return {CVideoScaler::GetRgbPositions(color)}; }

  SRgb Read(const unsigned char* pixel) const {
    return {pixel[positions.red], pixel[positions.green], pixel[positions.blue]};
  }
};

// A little-endian 16-bit pixel, unpacked with the masks and shifts of RGB565 for kRgb565, else of
// RGB555; the low bits of each channel are zero.
struct SRgb16PixelSource {
  WORD redMask, greenMask, blueMask;
  BYTE redShift, greenShift, blueShift;

  static constexpr SRgb16PixelSource For(EColorFormat color) {
    using U = UColorSpace;
    if (color == kRgb565) {
      return {U::sRGB565RMask, U::sRGB565GMask, U::sRGB565BMask, U::sRGB565RShift, U::sRGB565GShift, U::sRGB565BShift};
    }
    return {U::sRGB555RMask, U::sRGB555GMask, U::sRGB555BMask, U::sRGB555RShift, U::sRGB555GShift, U::sRGB555BShift};
  }

  SRgb Read(const unsigned char* pixel) const {
    const WORD p = static_cast<WORD>(pixel[0] | pixel[1] << 8);
    return {UColorSpace::RGB16toR(p, redMask, redShift), UColorSpace::RGB16toG(p, greenMask, greenShift),
            UColorSpace::RGB16toB(p, blueMask, blueShift)};
  }
};
