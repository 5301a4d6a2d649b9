#pragma once
// The pixel loop of the RGB-to-RGB scalers. Each pair of pixel layouts gets its own instance of the
// frame walk, so the byte positions and sizes are constants the compiler folds into the loop, and the
// scaler pays one indirect call per frame. On x86-64 each walk is also compiled for AVX2.
#include <cstddef>

#include "RgbPixels.h"
#include "UVectorLevel.h"

namespace rgbframe {

using rgbpixels::EReads;
using rgbpixels::LoadWord;
using rgbpixels::StoreWord;
using rgbpixels::TRgbBytes;
using rgbpixels::TRgbWord;

// One frame to walk: the input rectangle's first pixel and maps, the output rectangle's first pixel.
struct SRgbFrame {
  const CVideoScaler& scaler;  // answers the mask
  const unsigned char* input;
  const LONG* xTable;  // byte offset of the source pixel of each output column
  const LONG* yTable;  // byte offset of the source line of each output line
  unsigned char* output;
  USHORT outputLineSize;
  USHORT width;
  USHORT height;
  bool sameWidth;  // the x map is the identity: pixels are read in a row
};

// The reader of a layout for an output of the given pixel size: an output stored a byte at a time
// (RGB24) vectorises better from byte loads than from whole 32-bit words.
template <class In, BYTE kOutBytes>
struct TReaderFor {
  using Type = In;
};
template <EColorFormat Color, EReads kReads>
struct TReaderFor<TRgbBytes<Color, kReads>, 3> {
  using Type = TRgbBytes<Color, EReads::kBytes>;
};

// Reads a pixel of one layout and writes its colour in another. Between the two 16-bit layouts this
// moves red and the top green bits by one place and leaves blue, with the new low green bit 0.
template <class In, class Out>
struct TRgbConversion {
  static constexpr BYTE kInBytes = In::kBytes;
  static constexpr BYTE kOutBytes = Out::kBytes;
  static void Pixel(unsigned char* out, const unsigned char* in) {
    Out::Write(out, TReaderFor<In, kOutBytes>::Type::Read(in));
  }
};

// The 16-bit word as it stands, its unused bit included.
struct TWordCopy {
  static constexpr BYTE kInBytes = 2;
  static constexpr BYTE kOutBytes = 2;
  static void Pixel(unsigned char* out, const unsigned char* in) { StoreWord(out, LoadWord<WORD>(in)); }
};

using FrameWalk = void (*)(const SRgbFrame&);

// The walk itself, compiled once per vector level below.
template <class Conversion>
[[gnu::always_inline]] inline void WalkRgbFrame(const SRgbFrame& f) {
  // Locals, so that writes through the byte pointers do not make the compiler reload them.
  const LONG* const xTable = f.xTable;
  const LONG* const yTable = f.yTable;
  const USHORT width = f.width;
  const bool masked = f.scaler.HasMask();
  for (USHORT i = 0; i < f.height; ++i) {
    const unsigned char* const in = f.input + yTable[i];
    unsigned char* const out = f.output + std::ptrdiff_t{f.outputLineSize} * i;
    if (masked) {
      for (USHORT j = 0; j < width; ++j) {
        if (f.scaler.GetMask(j, i)) Conversion::Pixel(out + j * Conversion::kOutBytes, in + xTable[j]);
      }
    } else if (f.sameWidth) {
      for (USHORT j = 0; j < width; ++j) {
        Conversion::Pixel(out + j * Conversion::kOutBytes, in + j * Conversion::kInBytes);
      }
    } else {
      for (USHORT j = 0; j < width; ++j) Conversion::Pixel(out + j * Conversion::kOutBytes, in + xTable[j]);
    }
  }
}

template <class Conversion>
void ScaleRgbFrame(const SRgbFrame& f) {
  WalkRgbFrame<Conversion>(f);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define LX_RGB_FRAME_AVX2 1
template <class Conversion>
[[gnu::target("avx2")]] void ScaleRgbFrameAvx2(const SRgbFrame& f) {
  WalkRgbFrame<Conversion>(f);
}
#endif

// The walk of a conversion at the vector level in force; the scalers choose once per setup.
template <class Conversion>
FrameWalk ChooseRgbFrameWalk() {
#if LX_RGB_FRAME_AVX2
  if (UVectorLevel::Get() == EVectorLevel::kAvx2) return &ScaleRgbFrameAvx2<Conversion>;
#endif
  return &ScaleRgbFrame<Conversion>;
}

template <class In, class Out>
FrameWalk RgbFrameWalk() {
  return ChooseRgbFrameWalk<TRgbConversion<In, Out>>();
}

// Calls f with a value of the layout type of a 24- or 32-bit colour; null for any other colour.
template <class F>
auto WithRgbBytes(EColorFormat color, F f) -> decltype(f(TRgbBytes<kRgb24>{})) {
  switch (color) {
    case kRgb24: return f(TRgbBytes<kRgb24>{});
    case kRgbx32: return f(TRgbBytes<kRgbx32>{});
    case kXbgr32: return f(TRgbBytes<kXbgr32>{});
    case kRgba32: case kRgb32: return f(TRgbBytes<kRgb32>{});  // one layout
    default: return nullptr;
  }
}

// Likewise for the 16-bit colours.
template <class F>
auto WithRgbWord(EColorFormat color, F f) -> decltype(f(TRgbWord<kRgb555>{})) {
  switch (color) {
    case kRgb555: return f(TRgbWord<kRgb555>{});
    case kRgb565: return f(TRgbWord<kRgb565>{});
    default: return nullptr;
  }
}

}  // namespace rgbframe
