#pragma once
// Readers of one RGB source pixel for the RGB-to-YUV frame writers. The layout is a template argument,
// so reading a pixel is a few loads at constant offsets, without a branch, and whole lines can be
// vectorised.
#include "enginebase/CVideoScaler.h"
#include "enginebase/UColorSpace.h"

struct SRgb {
  int red, green, blue;
};

// A 24- or 32-bit pixel of the given layout: each channel at its byte position.
template <EColorFormat kColor>
struct TRgbPixels {
  static constexpr BYTE kBytesPerPixel = UColorSpace::GetPixelSize(kColor);
  static constexpr SRgbPositions kAt = CVideoScaler::GetRgbPositions(kColor);
  static SRgb Read(const unsigned char* p) { return {p[kAt.red], p[kAt.green], p[kAt.blue]}; }
};

// A little-endian 16-bit pixel, unpacked with the masks and shifts of its layout. Each channel lands in
// the top bits of its byte; the low bits are zero.
template <WORD kRedMask, BYTE kRedShift, WORD kGreenMask, BYTE kGreenShift, WORD kBlueMask, BYTE kBlueShift>
struct TRgb16Pixels {
  static constexpr BYTE kBytesPerPixel = 2;
  static SRgb Read(const unsigned char* p) {
    const int v = p[0] | p[1] << 8;
    return {(v & kRedMask) >> kRedShift, (v & kGreenMask) >> kGreenShift, (v & kBlueMask) << kBlueShift};
  }
};

using SRgb555Pixels = TRgb16Pixels<UColorSpace::sRGB555RMask, UColorSpace::sRGB555RShift, UColorSpace::sRGB555GMask,
                                   UColorSpace::sRGB555GShift, UColorSpace::sRGB555BMask, UColorSpace::sRGB555BShift>;
using SRgb565Pixels = TRgb16Pixels<UColorSpace::sRGB565RMask, UColorSpace::sRGB565RShift, UColorSpace::sRGB565GMask,
                                   UColorSpace::sRGB565GShift, UColorSpace::sRGB565BMask, UColorSpace::sRGB565BShift>;
