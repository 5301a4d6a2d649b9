#pragma once
// Readers and writers of one RGB pixel, shared by the RGB-to-RGB and RGB-to-YUV frame loops. The layout
// is a template argument, so a pixel is a few loads and shifts at constant offsets, without a branch,
// and whole lines can be vectorised.
#include <bit>
#include <cstring>

#include "enginebase/CVideoScaler.h"
#include "enginebase/UColorSpace.h"

namespace rgbpixels {

// Pixel words are little-endian in every layout; they are moved as native words.
static_assert(std::endian::native == std::endian::little);

template <class T>
T LoadWord(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void StoreWord(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

struct SRgbColor {
  BYTE red, green, blue;
};

// How a 32-bit pixel is read. Whole words vectorise into word shifts where the output is stored in
// words too; byte loads vectorise better where it is stored a byte at a time (RGB24, YUV).
enum class EReads { kWords, kBytes };

// A 24- or 32-bit layout. The fourth byte keeps its value: 32-bit pixels are written back as whole
// words, which lets the compiler turn a line into word shifts in vector lanes.
template <EColorFormat Color, EReads kReads = EReads::kWords>
struct TRgbBytes {
  static constexpr BYTE kBytes = UColorSpace::GetPixelSize(Color);
  static constexpr SRgbPositions kAt = CVideoScaler::GetRgbPositions(Color);
  static constexpr ULONG kKept = 0xFFu << 8 * (6 - kAt.red - kAt.green - kAt.blue);

  static SRgbColor Read(const unsigned char* p) {
    if constexpr (kBytes == 4 && kReads == EReads::kWords) {
      const ULONG v = LoadWord<ULONG>(p);
      return {Byte(v, kAt.red), Byte(v, kAt.green), Byte(v, kAt.blue)};
    }
    return {p[kAt.red], p[kAt.green], p[kAt.blue]};
  }
  static void Write(unsigned char* p, SRgbColor c) {
    if constexpr (kBytes == 4) {
      StoreWord(p, (LoadWord<ULONG>(p) & kKept) | ULONG{c.red} << 8 * kAt.red | ULONG{c.green} << 8 * kAt.green |
                       ULONG{c.blue} << 8 * kAt.blue);
    } else {
      p[kAt.red] = c.red;
      p[kAt.green] = c.green;
      p[kAt.blue] = c.blue;
    }
  }

 private:
  static BYTE Byte(ULONG v, BYTE at) { return static_cast<BYTE>(v >> 8 * at); }
};

// A little-endian 16-bit word: RGB555 or RGB565. Each channel is read into the top bits of its byte;
// the low bits are zero.
template <EColorFormat Color>
struct TRgbWord {
  static constexpr BYTE kBytes = 2;
  static constexpr bool k565 = Color == kRgb565;

  static SRgbColor Read(const unsigned char* p) {
    const WORD v = LoadWord<WORD>(p);
    if constexpr (k565) return {UColorSpace::RGB565toR(v), UColorSpace::RGB565toG(v), UColorSpace::RGB565toB(v)};
    return {UColorSpace::RGB555toR(v), UColorSpace::RGB555toG(v), UColorSpace::RGB555toB(v)};
  }
  static void Write(unsigned char* p, SRgbColor c) {
    const WORD v = k565 ? UColorSpace::MakeRgb565(c.red, c.green, c.blue) : UColorSpace::MakeRgb555(c.red, c.green, c.blue);
    StoreWord(p, v);
  }
};

}  // namespace rgbpixels
