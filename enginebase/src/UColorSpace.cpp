#include "enginebase/UColorSpace.h"

#include <cstddef>

void UColorSpace::RGBtoYCbCr(const BYTE* p, BYTE* y, BYTE* cb, BYTE* cr) {
  *y = RGBtoY(p[0], p[1], p[2]);
  *cb = RGBtoCb(p[0], p[1], p[2]);
  *cr = RGBtoCr(p[0], p[1], p[2]);
}

void UColorSpace::RGBtoYCbCr(const BYTE* p, USHORT* y, USHORT* cb, USHORT* cr) {
  *y = RGBtoY(p[0], p[1], p[2]);
  *cb = RGBtoCb(p[0], p[1], p[2]);
  *cr = RGBtoCr(p[0], p[1], p[2]);
}

void UColorSpace::RGBtoYCbCr(BYTE* data, ULONG width, ULONG height) {
  const std::size_t count = std::size_t{width} * height;
  for (BYTE* p = data; p != data + 4 * count; p += 4) {
    const BYTE r = p[0], g = p[1], b = p[2];
    p[0] = RGBtoY(r, g, b);
    p[1] = RGBtoCb(r, g, b);
    p[2] = RGBtoCr(r, g, b);
  }
}

void UColorSpace::YCbCrtoRGB(const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* out) {
  out[0] = YCbCrtoR(*y, *cb, *cr);
  out[1] = YCbCrtoG(*y, *cb, *cr);
  out[2] = YCbCrtoB(*y, *cb, *cr);
}

void UColorSpace::YCbCrtoRGB2(const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* out) {
  YCbCrtoRGB(y, cb, cr, out);
  YCbCrtoRGB(y + 1, cb, cr, out + 4);
}

void UColorSpace::YCbCrtoRGB(BYTE* data, ULONG width, ULONG height) {
  const std::size_t count = std::size_t{width} * height;
  for (BYTE* p = data; p != data + 4 * count; p += 4) {
    const BYTE y = p[0], cb = p[1], cr = p[2];
    p[0] = YCbCrtoR(y, cb, cr);
    p[1] = YCbCrtoG(y, cb, cr);
    p[2] = YCbCrtoB(y, cb, cr);
  }
}
