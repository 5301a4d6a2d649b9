#pragma once
// Integer colour-space arithmetic shared by every frame reader and writer: BT.601 studio-range
// conversion between 8-bit RGB and YCbCr through product tables, clipping, 16-bit RGB packing,
// and the line, pixel and image sizes of each pixel format.
//
// The tables are compile-time constants: they need no start-up code, so the order in which shared
// libraries initialise does not matter, and any thread may read them.
#include <array>

#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

namespace ucolorspace_tables {

constexpr std::array<LONG, 256> Products(LONG factor, LONG zero) {
  std::array<LONG, 256> table{};
  for (LONG i = 0; i < 256; ++i) table[i] = factor * (i - zero);
  return table;
}

constexpr BYTE Clamp(LONG v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<BYTE>(v); }

// Byte k holds k - 384 clamped to 0..255.
constexpr std::array<BYTE, 1024> Clipping() {
  std::array<BYTE, 1024> table{};
  for (LONG k = 0; k < 1024; ++k) table[k] = Clamp(k - 384);
  return table;
}

constexpr std::array<BYTE, 256> Grey(const std::array<LONG, 256>& y, const BYTE* clip) {
  std::array<BYTE, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = clip[y[i] >> 7];
  return table;
}

}  // namespace ucolorspace_tables

class UColorSpace {
 public:
  using Table = std::array<LONG, 256>;

  // RGB to YCbCr products, 8 fractional bits.
  static constexpr Table sRedCy = ucolorspace_tables::Products(66, 0);
  static constexpr Table sGreenCy = ucolorspace_tables::Products(129, 0);
  static constexpr Table sBlueCy = ucolorspace_tables::Products(25, 0);
  static constexpr Table sRedCb = ucolorspace_tables::Products(-38, 0);
  static constexpr Table sGreenCb = ucolorspace_tables::Products(-74, 0);
  static constexpr Table sBlueCb = ucolorspace_tables::Products(112, 0);
  static constexpr Table sRedCr = ucolorspace_tables::Products(112, 0);
  static constexpr Table sGreenCr = ucolorspace_tables::Products(-94, 0);
  static constexpr Table sBlueCr = ucolorspace_tables::Products(-18, 0);
  // YCbCr to RGB products, 7 fractional bits.
  static constexpr Table sY = ucolorspace_tables::Products(149, 16);
  static constexpr Table sCrRed = ucolorspace_tables::Products(204, 128);
  static constexpr Table sCbGreen = ucolorspace_tables::Products(-50, 128);
  static constexpr Table sCrGreen = ucolorspace_tables::Products(-104, 128);
  static constexpr Table sCbBlue = ucolorspace_tables::Products(258, 128);

  static constexpr std::array<BYTE, 1024> sClipingTable = ucolorspace_tables::Clipping();
  // sCliping[v] is v clamped to 0..255, valid for -384 <= v <= 639.
  static constexpr const BYTE* sCliping = sClipingTable.data() + 384;
  // The RGB grey level that luma i shows as.
  static constexpr std::array<BYTE, 256> sGrey = ucolorspace_tables::Grey(sY, sCliping);
  // The tables above need no building; kept for callers that check before converting.
  static constexpr bool sInitialized = true;

  static constexpr WORD sRGB555RMask = 0x7C00, sRGB555GMask = 0x03E0, sRGB555BMask = 0x001F;
  static constexpr WORD sRGB565RMask = 0xF800, sRGB565GMask = 0x07E0, sRGB565BMask = 0x001F;
  // Red and green shift right, blue shifts left: each component lands in the top bits of a byte.
  static constexpr BYTE sRGB555RShift = 7, sRGB555GShift = 2, sRGB555BShift = 3;
  static constexpr BYTE sRGB565RShift = 8, sRGB565GShift = 3, sRGB565BShift = 3;

  static constexpr bool Initialize() { return sInitialized; }

  // One value. Sums are signed and shifted arithmetically, without a rounding term.
  static constexpr BYTE Limit(LONG v) { return sCliping[v]; }
  static constexpr BYTE RGBtoY(BYTE r, BYTE g, BYTE b) {
    return Limit((sRedCy[r] + sGreenCy[g] + sBlueCy[b] + 4096) >> 8);
  }
  static constexpr BYTE RGBtoCb(BYTE r, BYTE g, BYTE b) {
    return Limit((sRedCb[r] + sGreenCb[g] + sBlueCb[b] + 32768) >> 8);
  }
  static constexpr BYTE RGBtoCr(BYTE r, BYTE g, BYTE b) {
    return Limit((sRedCr[r] + sGreenCr[g] + sBlueCr[b] + 32768) >> 8);
  }
  static constexpr BYTE YCbCrtoR(BYTE y, BYTE /*cb*/, BYTE cr) { return Limit((sY[y] + sCrRed[cr]) >> 7); }
  static constexpr BYTE YCbCrtoG(BYTE y, BYTE cb, BYTE cr) {
    return Limit((sY[y] + sCrGreen[cr] + sCbGreen[cb]) >> 7);
  }
  static constexpr BYTE YCbCrtoB(BYTE y, BYTE cb, BYTE /*cr*/) { return Limit((sY[y] + sCbBlue[cb]) >> 7); }
  static constexpr BYTE GreytoColor(BYTE y) { return sGrey[y]; }

  // 16-bit RGB. Unpacked components keep their low bits zero (RGB555 white gives 248, 248, 248).
  static constexpr WORD MakeRgb555(BYTE r, BYTE g, BYTE b) {
    return static_cast<WORD>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
  }
  static constexpr WORD MakeRgb565(BYTE r, BYTE g, BYTE b) {
    return static_cast<WORD>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
  }
  static constexpr BYTE RGB16toR(WORD p, WORD mask, BYTE shift) { return static_cast<BYTE>((p & mask) >> shift); }
  static constexpr BYTE RGB16toG(WORD p, WORD mask, BYTE shift) { return static_cast<BYTE>((p & mask) >> shift); }
  static constexpr BYTE RGB16toB(WORD p, WORD mask, BYTE shift) { return static_cast<BYTE>((p & mask) << shift); }
  static constexpr BYTE RGB16toY(WORD p, WORD rMask, BYTE rShift, WORD gMask, BYTE gShift, WORD bMask, BYTE bShift) {
    return RGBtoY(RGB16toR(p, rMask, rShift), RGB16toG(p, gMask, gShift), RGB16toB(p, bMask, bShift));
  }
  static constexpr BYTE RGB16toCb(WORD p, WORD rMask, BYTE rShift, WORD gMask, BYTE gShift, WORD bMask, BYTE bShift) {
    return RGBtoCb(RGB16toR(p, rMask, rShift), RGB16toG(p, gMask, gShift), RGB16toB(p, bMask, bShift));
  }
  static constexpr BYTE RGB16toCr(WORD p, WORD rMask, BYTE rShift, WORD gMask, BYTE gShift, WORD bMask, BYTE bShift) {
    return RGBtoCr(RGB16toR(p, rMask, rShift), RGB16toG(p, gMask, gShift), RGB16toB(p, bMask, bShift));
  }
  static constexpr BYTE RGB555toR(WORD p) { return RGB16toR(p, sRGB555RMask, sRGB555RShift); }
  static constexpr BYTE RGB555toG(WORD p) { return RGB16toG(p, sRGB555GMask, sRGB555GShift); }
  static constexpr BYTE RGB555toB(WORD p) { return RGB16toB(p, sRGB555BMask, sRGB555BShift); }
  static constexpr BYTE RGB565toR(WORD p) { return RGB16toR(p, sRGB565RMask, sRGB565RShift); }
  static constexpr BYTE RGB565toG(WORD p) { return RGB16toG(p, sRGB565GMask, sRGB565GShift); }
  static constexpr BYTE RGB565toB(WORD p) { return RGB16toB(p, sRGB565BMask, sRGB565BShift); }
  static constexpr BYTE RGB555toY(WORD p) { return RGBtoY(RGB555toR(p), RGB555toG(p), RGB555toB(p)); }
  static constexpr BYTE RGB555toCb(WORD p) { return RGBtoCb(RGB555toR(p), RGB555toG(p), RGB555toB(p)); }
  static constexpr BYTE RGB555toCr(WORD p) { return RGBtoCr(RGB555toR(p), RGB555toG(p), RGB555toB(p)); }
  static constexpr BYTE RGB565toY(WORD p) { return RGBtoY(RGB565toR(p), RGB565toG(p), RGB565toB(p)); }
  static constexpr BYTE RGB565toCb(WORD p) { return RGBtoCb(RGB565toR(p), RGB565toG(p), RGB565toB(p)); }
  static constexpr BYTE RGB565toCr(WORD p) { return RGBtoCr(RGB565toR(p), RGB565toG(p), RGB565toB(p)); }

  // Whole pixels. An RGB pixel here is red, green, blue in bytes 0, 1, 2.
  static void RGBtoYCbCr(const BYTE* p, BYTE* y, BYTE* cb, BYTE* cr);
  static void RGBtoYCbCr(const BYTE* p, USHORT* y, USHORT* cb, USHORT* cr);
  // In place over width x height four-byte pixels without line padding; byte 3 is left alone.
  static void RGBtoYCbCr(BYTE* data, ULONG width, ULONG height);
  static void YCbCrtoRGB(const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* out);
  // Two pixels sharing one chroma pair: y[0] to out[0..2], y[1] to out[4..6]; out[3], out[7] untouched.
  static void YCbCrtoRGB2(const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* out);
  static void YCbCrtoRGB(BYTE* data, ULONG width, ULONG height);

  // Sizes and row order.
  static constexpr BYTE GetPixelSize(EColorFormat color) {
    switch (color) {
      case kRgb8: return 1;
      case kRgb555: case kRgb565: return 2;
      case kRgb24: return 3;
      default: return 4;
    }
  }
  // Bytes per line of a single-plane frame (planar layouts have per-plane sizes elsewhere), at
  // full width: what buffer sizes are computed from.
  static constexpr ULONG GetLineBytes(EColorFormat color, ULONG width) {
    switch (color) {
      case kRgb8: return width;
      case kRgb555: case kRgb565: case kUyvy: case kYuy2: case kYvyu: return 2 * width;
      case kRgb24: return (3 * width + 3) & ~ULONG{3};
      default: return 4 * width;
    }
  }
  // The same as the scalers step through lines: a signed 16-bit value, which wraps from 32,768
  // bytes on (8,192 pixels at 4 bytes each).
  static constexpr SHORT GetLineSize(EColorFormat color, USHORT width) {
    return static_cast<SHORT>(GetLineBytes(color, width));
  }
  // Only 24-bit lines are padded to 4 bytes.
  static constexpr ULONG GetImageSize(USHORT bitsPerPixel, USHORT width, USHORT height) {
    ULONG line = static_cast<USHORT>((ULONG{bitsPerPixel} * width) / 8);
    if (bitsPerPixel == 24) line = (line + 3) & ~ULONG{3};
    return line * height;
  }
  // RGB bitmaps with a non-negative height are stored bottom-up; everything else top-down.
  static constexpr bool GetTopDown(EColorFormat color, int height) {
    return !(color >= kRgb8 && color <= kRgb32 && height >= 0);
  }
};
