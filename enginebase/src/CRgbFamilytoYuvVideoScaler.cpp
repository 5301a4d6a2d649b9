#include "enginebase/CRgbFamilytoYuvVideoScaler.h"

#include "SRgbPixelSource.h"
#include "enginebase/UColorSpace.h"

namespace {

// Pixels of the rectangle per chroma sample across and down, and the bytes from one luma or chroma
// sample to the next. No columns: the layout has no chroma plane.
template <BYTE kColumnsPerChroma, BYTE kRowsPerChroma, BYTE kLumaStep, BYTE kChromaStep>
struct TLayout {
  static constexpr BYTE kColumns = kColumnsPerChroma;
  static constexpr BYTE kRows = kRowsPerChroma;
  static constexpr BYTE kYStep = kLumaStep;
  static constexpr BYTE kCStep = kChromaStep;
};

using SPacked444 = TLayout<1, 1, 4, 4>;
using SPacked422 = TLayout<2, 1, 2, 4>;
using SPlanar420 = TLayout<2, 2, 1, 1>;
using SPlanar410 = TLayout<4, 4, 1, 1>;
using SLumaOnly = TLayout<0, 1, 1, 0>;

// Everything a line writer needs. The line writers take it by value: as a local copy it stays in
// registers, where through a pointer every byte stored to the output would force it to be reloaded.
template <class TSource>
struct SFrame {
  const CVideoScaler& scaler;
  TSource source;
  const LONG* columns;
  USHORT width;
  BYTE greyU, greyV;
};

template <bool kMasked, class TSource>
bool Allowed(const SFrame<TSource>& f, USHORT x, USHORT y) {
  return !kMasked || f.scaler.GetMask(x, y);
}

BYTE Luma(SRgb c) { return UColorSpace::RGBtoY(c.red, c.green, c.blue); }

template <class TLayout, bool kMasked, class TSource>
void WriteLuma(const SFrame<TSource>& f, const unsigned char* line, USHORT j, USHORT i, unsigned char* y) {
  if (Allowed<kMasked>(f, j, i)) y[j * TLayout::kYStep] = Luma(f.source.Read(line + f.columns[j]));
}

template <class TLayout, bool kMasked, class TSource>
void WriteLumaLine(const SFrame<TSource> f, const unsigned char* line, USHORT i, unsigned char* y) {
  for (USHORT j = 0; j < f.width; ++j) WriteLuma<TLayout, kMasked>(f, line, j, i, y);
}

// A line that carries chroma: each chroma sample k comes from the pixel of its first luma column.
template <class TLayout, bool kColour, bool kMasked, class TSource>
void WriteChromaLine(const SFrame<TSource> f, const unsigned char* line, USHORT i, unsigned char* y,
                     unsigned char* u, unsigned char* v) {
  for (USHORT j = 0, k = 0; j < f.width; j += TLayout::kColumns, k += TLayout::kCStep) {
    if (Allowed<kMasked>(f, j, i)) {
      const SRgb c = f.source.Read(line + f.columns[j]);
      y[j * TLayout::kYStep] = Luma(c);
      if constexpr (kColour) {
        u[k] = UColorSpace::RGBtoCb(c.red, c.green, c.blue);
        v[k] = UColorSpace::RGBtoCr(c.red, c.green, c.blue);
      }
    }
    if constexpr (!kColour) {
      u[k] = f.greyU;
      v[k] = f.greyV;
    }
    for (USHORT c = 1; c < TLayout::kColumns; ++c) WriteLuma<TLayout, kMasked>(f, line, j + c, i, y);
  }
}

template <class TLayout, bool kColour, bool kMasked, class TSource>
void WriteFrame(const CVideoScaler& s, const TSource& source, const LONG* columns, const LONG* lines) {
  const SFrame<TSource> f{s, source, columns, s.GetOutputWidth(), s.GetGreyU(), s.GetGreyV()};
  const SYuvPositions at = s.GetOutputYuvPositions();
  const unsigned char* input = s.GetInputDataStart();
  const USHORT yLineSize = s.GetOutputYLineSize();
  unsigned char* y = s.GetOutputYDataStart() + at.y;
  if constexpr (!TLayout::kColumns) {
    for (USHORT i = 0; i < s.GetOutputHeight(); ++i, y += yLineSize) {
      WriteLumaLine<TLayout, kMasked>(f, input + lines[i], i, y);
    }
  } else {
    const USHORT cLineSize = s.GetOutputULineSize();
    unsigned char* u = s.GetOutputUDataStart() + at.u;
    unsigned char* v = s.GetOutputVDataStart() + at.v;
    for (USHORT i = 0; i < s.GetOutputHeight(); ++i, y += yLineSize) {
      if (i % TLayout::kRows) {
        WriteLumaLine<TLayout, kMasked>(f, input + lines[i], i, y);
        continue;
      }
      WriteChromaLine<TLayout, kColour, kMasked>(f, input + lines[i], i, y, u, v);
      u += cLineSize;
      v += cLineSize;
    }
  }
}

template <bool kColour, bool kMasked, class TSource>
void WriteLayout(const CVideoScaler& s, const TSource& source, const LONG* columns, const LONG* lines) {
  switch (s.GetOutputColor()) {
    case kAyuv:
      WriteFrame<SPacked444, kColour, kMasked>(s, source, columns, lines);
      break;
    case kUyvy: case kYuy2: case kYvyu:
      WriteFrame<SPacked422, kColour, kMasked>(s, source, columns, lines);
      break;
    case kIyuv: case kYv12:
      WriteFrame<SPlanar420, kColour, kMasked>(s, source, columns, lines);
      break;
    case kYvu9:
      WriteFrame<SPlanar410, kColour, kMasked>(s, source, columns, lines);
      break;
    case kYOnly:
      WriteFrame<SLumaOnly, kColour, kMasked>(s, source, columns, lines);
      break;
    default:  // not a layout these scalers write
      break;
  }
}

}  // namespace

void CRgbFamilytoYuvVideoScaler::InitializeXMaps() {
  CVideoScaler::InitializeXMaps();
  mXMap.Initialize(GetInputWidth(), GetOutputWidth(), GetInputBytePerPixel());
}

void CRgbFamilytoYuvVideoScaler::InitializeYMaps() {
  CVideoScaler::InitializeYMaps();
  mYMap.Initialize(GetInputHeight(), GetOutputHeight(), GetInputLineSize());
}

template <bool kColour, class TSource>
void CRgbFamilytoYuvVideoScaler::ScaleFrom(const TSource& source) {
  if (HasMask()) {
    WriteLayout<kColour, true>(*this, source, mXMap.GetTable(), mYMap.GetTable());
  } else {
    WriteLayout<kColour, false>(*this, source, mXMap.GetTable(), mYMap.GetTable());
  }
}

template void CRgbFamilytoYuvVideoScaler::ScaleFrom<true>(const SRgbPixelSource&);
template void CRgbFamilytoYuvVideoScaler::ScaleFrom<false>(const SRgbPixelSource&);
template void CRgbFamilytoYuvVideoScaler::ScaleFrom<true>(const SRgb16PixelSource&);
template void CRgbFamilytoYuvVideoScaler::ScaleFrom<false>(const SRgb16PixelSource&);
