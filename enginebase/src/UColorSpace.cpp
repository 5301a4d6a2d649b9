/*
 * Converts pixels between RGB and YCbCr, singly, in pairs sharing one chroma sample, or as a whole
 * 4-byte-per-pixel image in place. The per-channel formulas are passed to the Convert template as
 * arguments, so the overloads differ just in where they read and write.
 */
#include "enginebase/UColorSpace.h"

#include <cstddef>

namespace {

using UChannel = BYTE (*)(BYTE, BYTE, BYTE);

// Three channels of one colour model from the three of another.
template <UChannel kFirst, UChannel kSecond, UChannel kThird, class T>
void Convert(BYTE a, BYTE b, BYTE c, T* first, T* second, T* third) {
  *first = kFirst(a, b, c);
  *second = kSecond(a, b, c);
  *third = kThird(a, b, c);
}

// Converts the first three bytes of each 4-byte pixel in place; the fourth keeps its value.
template <UChannel kFirst, UChannel kSecond, UChannel kThird>
void ConvertInPlace(BYTE* data, ULONG width, ULONG height) {
  // Widened before multiplying, so that with a 64-bit size_t a large image does not wrap at 32
  // bits. A zero width or height gives an empty loop.
  const std::size_t count = std::size_t{width} * height;
  for (BYTE* p = data; p != data + 4 * count; p += 4) {
    // The three inputs go by value, so writing the first result over p[0] does not disturb the
    // other two formulas.
    Convert<kFirst, kSecond, kThird>(p[0], p[1], p[2], p, p + 1, p + 2);
  }
}

}  // namespace

void UColorSpace::RGBtoYCbCr(const BYTE* p, BYTE* y, BYTE* cb, BYTE* cr) {
  Convert<RGBtoY, RGBtoCb, RGBtoCr>(p[0], p[1], p[2], y, cb, cr);
}

void UColorSpace::RGBtoYCbCr(const BYTE* p, USHORT* y, USHORT* cb, USHORT* cr) {
  Convert<RGBtoY, RGBtoCb, RGBtoCr>(p[0], p[1], p[2], y, cb, cr);
}

void UColorSpace::RGBtoYCbCr(BYTE* data, ULONG width, ULONG height) {
  ConvertInPlace<RGBtoY, RGBtoCb, RGBtoCr>(data, width, height);
}

void UColorSpace::YCbCrtoRGB(const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* out) {
  Convert<YCbCrtoR, YCbCrtoG, YCbCrtoB>(*y, *cb, *cr, out, out + 1, out + 2);
}

void UColorSpace::YCbCrtoRGB2(const BYTE* y, const BYTE* cb, const BYTE* cr, BYTE* out) {
  YCbCrtoRGB(y, cb, cr, out);
  // The second luma sample uses the same chroma. Its pixel starts 4 bytes on, and out[3] and
  // out[7] are left as they were.
  YCbCrtoRGB(y + 1, cb, cr, out + 4);
}

void UColorSpace::YCbCrtoRGB(BYTE* data, ULONG width, ULONG height) {
  ConvertInPlace<YCbCrtoR, YCbCrtoG, YCbCrtoB>(data, width, height);
}
