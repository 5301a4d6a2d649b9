#pragma once
// The pixel loop of the RGB-to-RGB scalers. Each pair of pixel layouts gets its own instance of the
// frame walk, so the byte positions and sizes are constants the compiler folds into the loop, and the
// scaler pays one indirect call per frame.
#include <cstddef>

#include "enginebase/CVideoScaler.h"
#include "enginebase/UColorSpace.h"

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

struct SRgbColor {
  BYTE red, green, blue;
};

// A 24- or 32-bit layout. Its fourth byte is never written.
template <EColorFormat Color>
struct TRgbBytes {
  static constexpr BYTE kBytes = UColorSpace::GetPixelSize(Color);
  static constexpr SRgbPositions kAt = CVideoScaler::GetRgbPositions(Color);

  static SRgbColor Read(const unsigned char* p) { return {p[kAt.red], p[kAt.green], p[kAt.blue]}; }
  static void Write(unsigned char* p, SRgbColor c) {
    p[kAt.red] = c.red;
    p[kAt.green] = c.green;
    p[kAt.blue] = c.blue;
  }
};

// A little-endian 16-bit word: RGB555 or RGB565.
template <EColorFormat Color>
struct TRgbWord {
  static constexpr BYTE kBytes = 2;
  static constexpr bool k565 = Color == kRgb565;

  static WORD Load(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
  static void Store(unsigned char* p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
  }
  static SRgbColor Read(const unsigned char* p) {
    const WORD v = Load(p);
    if constexpr (k565) return {UColorSpace::RGB565toR(v), UColorSpace::RGB565toG(v), UColorSpace::RGB565toB(v)};
    return {UColorSpace::RGB555toR(v), UColorSpace::RGB555toG(v), UColorSpace::RGB555toB(v)};
  }
  static void Write(unsigned char* p, SRgbColor c) {
    Store(p, k565 ? UColorSpace::MakeRgb565(c.red, c.green, c.blue) : UColorSpace::MakeRgb555(c.red, c.green, c.blue));
  }
};

// Reads a pixel of one layout and writes its colour in another. Between the two 16-bit layouts this
// moves red and the top green bits by one place and leaves blue, with the new low green bit 0.
template <class In, class Out>
struct TRgbConversion {
  static constexpr BYTE kInBytes = In::kBytes;
  static constexpr BYTE kOutBytes = Out::kBytes;
  static void Pixel(unsigned char* out, const unsigned char* in) { Out::Write(out, In::Read(in)); }
};

// The 16-bit word as it stands, its unused bit included.
struct TWordCopy {
  static constexpr BYTE kInBytes = 2;
  static constexpr BYTE kOutBytes = 2;
  static void Pixel(unsigned char* out, const unsigned char* in) {
    out[0] = in[0];
    out[1] = in[1];
  }
};

template <class Conversion>
void ScaleRgbFrame(const SRgbFrame& f) {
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

// The frame walk for a conversion, as the scalers store it.
template <class In, class Out>
constexpr void (*kRgbFrameWalk)(const SRgbFrame&) = &ScaleRgbFrame<TRgbConversion<In, Out>>;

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
