#pragma once
// The frame writers of the RGB-to-YUV scalers: the definition of CRgbFamilytoYuvVideoScaler::ScaleFrom,
// included by the scalers' sources, which instantiate it for their pixel layouts.
#include <bit>
#include <cstring>

#include "SPlaneGeometry.h"
#include "RgbPixels.h"
#include "enginebase/CRgbFamilytoYuvVideoScaler.h"

namespace rgbtoyuv {

using rgbpixels::SRgbColor;

// UColorSpace's conversions as plain arithmetic, which the compiler can vectorise. Its tables hold
// factor x value, and the sums never leave 0..255 (an affine function on the RGB cube is extreme at a
// corner), so its clamp has nothing to do: the results are the same for every colour.
constexpr int kYRed = UColorSpace::sRedCy[1], kYGreen = UColorSpace::sGreenCy[1], kYBlue = UColorSpace::sBlueCy[1];
constexpr int kURed = UColorSpace::sRedCb[1], kUGreen = UColorSpace::sGreenCb[1], kUBlue = UColorSpace::sBlueCb[1];
constexpr int kVRed = UColorSpace::sRedCr[1], kVGreen = UColorSpace::sGreenCr[1], kVBlue = UColorSpace::sBlueCr[1];

constexpr int Luma(SRgbColor c) { return (kYRed * c.red + kYGreen * c.green + kYBlue * c.blue + 4096) >> 8; }
constexpr int Cb(SRgbColor c) { return (kURed * c.red + kUGreen * c.green + kUBlue * c.blue + 32768) >> 8; }
constexpr int Cr(SRgbColor c) { return (kVRed * c.red + kVGreen * c.green + kVBlue * c.blue + 32768) >> 8; }

constexpr bool IsProducts(const UColorSpace::Table& table) {
  for (int i = 0; i < 256; ++i) {
    if (table[i] != table[1] * i) return false;
  }
  return true;
}

constexpr bool IsUnclampedAndSame(int value, BYTE tabled) { return value >= 0 && value <= 255 && value == tabled; }

constexpr bool MatchesAtTheCorners() {
  for (int corner = 0; corner < 8; ++corner) {
    const BYTE r = corner & 1 ? 255 : 0, g = corner & 2 ? 255 : 0, b = corner & 4 ? 255 : 0;
    const SRgbColor c{r, g, b};
    if (!IsUnclampedAndSame(Luma(c), UColorSpace::RGBtoY(r, g, b)) ||
        !IsUnclampedAndSame(Cb(c), UColorSpace::RGBtoCb(r, g, b)) ||
        !IsUnclampedAndSame(Cr(c), UColorSpace::RGBtoCr(r, g, b))) {
      return false;
    }
  }
  return true;
}

static_assert(IsProducts(UColorSpace::sRedCy) && IsProducts(UColorSpace::sGreenCy) &&
              IsProducts(UColorSpace::sBlueCy) && IsProducts(UColorSpace::sRedCb) &&
              IsProducts(UColorSpace::sGreenCb) && IsProducts(UColorSpace::sBlueCb) &&
              IsProducts(UColorSpace::sRedCr) && IsProducts(UColorSpace::sGreenCr) &&
              IsProducts(UColorSpace::sBlueCr) && MatchesAtTheCorners());

// One output layout: pixels per chroma sample across and down (no columns: no chroma plane), the
// bytes from one luma or chroma sample to the next, and the byte positions inside a packed group.
template <EColorFormat kColor>
struct TLayout {
  static constexpr SPlaneGeometry kGeometry = SPlaneGeometry::For(kColor);
  static constexpr int kColumns = kGeometry.outColumns;
  static constexpr int kRows = kGeometry.outRows ? kGeometry.outRows : 1;
  static constexpr int kYStep = kGeometry.yStep;
  static constexpr int kCStep = kGeometry.cStep;
  static constexpr SYuvPositions kAt = CVideoScaler::GetYuvPositions(kColor);
};

// Where one frame goes and what it is read from, gathered once per frame. The writers take it by
// value: as a local copy it stays in registers, where through a pointer every byte stored to the
// output would force it to be reloaded.
struct SFrame {
  const CVideoScaler* scaler;  // for the mask
  const unsigned char* input;  // the input rectangle's top line
  const LONG* lines;           // source offset of each output line
  const LONG* columns;         // source offset of each output column
  unsigned char* y;            // the rectangle's first luma and chroma sample in each plane
  unsigned char* u;
  unsigned char* v;
  unsigned char* temp;         // three lines of output width, for the whole-line writers
  int yLineSize, cLineSize;
  int width, height;
  BYTE greyU, greyV;
};

template <class TLayout>
bool IsChromaLine(int i) {
  return TLayout::kColumns && i % TLayout::kRows == 0;
}

template <bool kMasked>
bool Allowed(const SFrame& f, int x, int y) {
  return !kMasked || f.scaler->GetMask(static_cast<USHORT>(x), static_cast<USHORT>(y));
}

// Pixel by pixel through the column map: resized widths and masks.
template <class TLayout, bool kMasked, class TPixels>
void WriteLuma(const SFrame& f, const unsigned char* line, int j, int i, unsigned char* y) {
  if (Allowed<kMasked>(f, j, i)) y[j * TLayout::kYStep] = Luma(TPixels::Read(line + f.columns[j]));
}

template <class TLayout, bool kMasked, class TPixels>
void WriteLumaLine(const SFrame f, const unsigned char* line, int i, unsigned char* y) {
  for (int j = 0; j < f.width; ++j) WriteLuma<TLayout, kMasked, TPixels>(f, line, j, i, y);
}

// A line that carries chroma: chroma sample k comes from the pixel of its first luma column.
template <class TLayout, bool kColour, bool kMasked, class TPixels>
void WriteChromaLine(const SFrame f, const unsigned char* line, int i, unsigned char* y, unsigned char* u,
                     unsigned char* v) {
  for (int j = 0, k = 0; j < f.width; j += TLayout::kColumns, k += TLayout::kCStep) {
    if (Allowed<kMasked>(f, j, i)) {
      const SRgbColor c = TPixels::Read(line + f.columns[j]);
      y[j * TLayout::kYStep] = Luma(c);
      if constexpr (kColour) {
        u[k] = Cb(c);
        v[k] = Cr(c);
      }
    }
    if constexpr (!kColour) {
      u[k] = f.greyU;
      v[k] = f.greyV;
    }
    for (int c = 1; c < TLayout::kColumns; ++c) WriteLuma<TLayout, kMasked, TPixels>(f, line, j + c, i, y);
  }
}

template <class TLayout, bool kColour, bool kMasked, class TPixels>
void WriteMapped(const SFrame f) {
  unsigned char *y = f.y, *u = f.u, *v = f.v;
  for (int i = 0; i < f.height; ++i, y += f.yLineSize) {
    const unsigned char* line = f.input + f.lines[i];
    if (!IsChromaLine<TLayout>(i)) {
      WriteLumaLine<TLayout, kMasked, TPixels>(f, line, i, y);
      continue;
    }
    WriteChromaLine<TLayout, kColour, kMasked, TPixels>(f, line, i, y, u, v);
    u += f.cLineSize;
    v += f.cLineSize;
  }
}

// Whole lines, when output columns are input columns and there is no mask: the pixels of a line are
// contiguous, so converting a line vectorises. Luma goes straight to a planar line, or to the first
// temporary line; chroma of every pixel to the other two, from which each chroma sample picks the
// pixel of its first luma column.
template <class TPixels, bool kChroma>
void ConvertLine(const unsigned char* __restrict in, unsigned char* __restrict y, unsigned char* __restrict u,
                 unsigned char* __restrict v, int width) {
  for (int j = 0; j < width; ++j) {
    const SRgbColor c = TPixels::Read(in + j * TPixels::kBytes);
    y[j] = Luma(c);
    if constexpr (kChroma) {
      u[j] = Cb(c);
      v[j] = Cr(c);
    }
  }
}

// Chroma sample k of a line, from the converted chroma or the grey value.
template <class TLayout, bool kColour>
BYTE Chroma(const unsigned char* __restrict converted, int k, BYTE grey) {
  if constexpr (kColour) return converted[k * TLayout::kColumns];
  return grey;
}

template <class TLayout, bool kColour>
void PackPlanarChroma(const SFrame& f, const unsigned char* __restrict cu, const unsigned char* __restrict cv,
                      unsigned char* __restrict u, unsigned char* __restrict v) {
  for (int k = 0; k < f.width / TLayout::kColumns; ++k) {
    u[k] = Chroma<TLayout, kColour>(cu, k, f.greyU);
    v[k] = Chroma<TLayout, kColour>(cv, k, f.greyV);
  }
}

// Packed groups are built as little-endian words and stored whole, which vectorises; the 4:4:4 group
// keeps its byte 0, which is no sample. `luma` is the first group's luma byte.
template <class TLayout, bool kColour>
void PackGroups(const SFrame& f, const unsigned char* __restrict y, const unsigned char* __restrict cu,
                const unsigned char* __restrict cv, unsigned char* __restrict luma) {
  static_assert(std::endian::native == std::endian::little);
  constexpr SYuvPositions at = TLayout::kAt;
  constexpr bool k444 = TLayout::kColumns == 1;
  unsigned char* __restrict groups = luma - at.y;
  for (int k = 0; k < f.width / TLayout::kColumns; ++k) {
    unsigned char* group = groups + 4 * k;
    ULONG word = ULONG{y[TLayout::kColumns * k]} << 8 * at.y;
    if constexpr (k444) {
      ULONG held;
      std::memcpy(&held, group, sizeof held);
      word |= held & 0xFF;
    } else {
      word |= ULONG{y[2 * k + 1]} << 8 * (at.y + 2);
    }
    word |= ULONG{Chroma<TLayout, kColour>(cu, k, f.greyU)} << 8 * at.u;
    word |= ULONG{Chroma<TLayout, kColour>(cv, k, f.greyV)} << 8 * at.v;
    std::memcpy(group, &word, sizeof word);
  }
}

template <class TLayout, bool kColour, class TPixels>
[[gnu::always_inline]] inline void WriteWholeLine(const SFrame& f, const unsigned char* line, bool chroma,
                                                  unsigned char* y, unsigned char* u, unsigned char* v) {
  unsigned char* cu = f.temp + f.width;
  unsigned char* cv = cu + f.width;
  if constexpr (TLayout::kYStep == 1) {  // planar: luma straight into its line
    if (kColour && chroma) {
      ConvertLine<TPixels, true>(line, y, cu, cv, f.width);
    } else {
      ConvertLine<TPixels, false>(line, y, cu, cv, f.width);
    }
    if (chroma) PackPlanarChroma<TLayout, kColour>(f, cu, cv, u, v);
  } else {
    ConvertLine<TPixels, kColour>(line, f.temp, cu, cv, f.width);
    PackGroups<TLayout, kColour>(f, f.temp, cu, cv, y);
  }
}

// Compiled for AVX2, which vectorises the three-byte pixels of RGB24 well; only called where the
// processor has it.
template <class TLayout, bool kColour, class TPixels>
[[gnu::target("avx2")]] void WriteWholeLines(const SFrame f) {
  unsigned char *y = f.y, *u = f.u, *v = f.v;
  for (int i = 0; i < f.height; ++i, y += f.yLineSize) {
    const bool chroma = IsChromaLine<TLayout>(i);
    WriteWholeLine<TLayout, kColour, TPixels>(f, f.input + f.lines[i], chroma, y, u, v);
    if (!chroma) continue;
    u += f.cLineSize;
    v += f.cLineSize;
  }
}

template <class TLayout, bool kColour, class TPixels>
void Write(const SFrame& f, bool masked) {
  if (masked) {
    WriteMapped<TLayout, kColour, true, TPixels>(f);
  } else if (f.temp) {  // the width stays and the processor has AVX2
    WriteWholeLines<TLayout, kColour, TPixels>(f);
  } else {
    WriteMapped<TLayout, kColour, false, TPixels>(f);
  }
}

}  // namespace rgbtoyuv

template <bool kColour, class TPixels>
void CRgbFamilytoYuvVideoScaler::ScaleFrom() {
  using namespace rgbtoyuv;
  const SYuvPositions at = GetOutputYuvPositions();
  unsigned char* u = GetOutputUDataStart();
  unsigned char* v = GetOutputVDataStart();
  const SFrame f{this, GetInputDataStart(), mYMap.GetTable(), mXMap.GetTable(),
                 GetOutputYDataStart() + at.y, u ? u + at.u : nullptr, v ? v + at.v : nullptr, mLines.get(),
                 GetOutputYLineSize(), GetOutputULineSize(), GetOutputWidth(), GetOutputHeight(), GetGreyU(),
                 GetGreyV()};
  const bool masked = HasMask();
  switch (GetOutputColor()) {
    case kAyuv: Write<TLayout<kAyuv>, kColour, TPixels>(f, masked); break;
    case kUyvy: Write<TLayout<kUyvy>, kColour, TPixels>(f, masked); break;
    case kYuy2: Write<TLayout<kYuy2>, kColour, TPixels>(f, masked); break;
    case kYvyu: Write<TLayout<kYvyu>, kColour, TPixels>(f, masked); break;
    case kIyuv: case kYv12: Write<TLayout<kIyuv>, kColour, TPixels>(f, masked); break;  // planes differ in order only
    case kYvu9: Write<TLayout<kYvu9>, kColour, TPixels>(f, masked); break;
    case kYOnly: Write<TLayout<kYOnly>, kColour, TPixels>(f, masked); break;
    default: break;  // not a layout these scalers write
  }
}
