#include "UYuvToRgb.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define LX_YUV_VECTORS 1
#endif

#include "enginebase/UColorSpace.h"

// One loop is compiled per output layout and per way the input samples lie, so no pixel branches on a
// format. Unmasked lines run 16 pixels at a time where SSE2 is there (every x86-64), the rest and masked
// lines one pixel at a time through UColorSpace.

namespace {

template <class TWriter, bool kGrey>
inline void PutPixel(unsigned char* p, BYTE y, BYTE u, BYTE v) {
  if constexpr (kGrey) {
    const BYTE l = UColorSpace::GreytoColor(y);
    TWriter::Put(p, l, l, l);
  } else {
    TWriter::Put(p, UColorSpace::YCbCrtoR(y, u, v), UColorSpace::YCbCrtoG(y, u, v), UColorSpace::YCbCrtoB(y, u, v));
  }
}

#if LX_YUV_VECTORS

// 16 pixels, 16-bit lanes in two halves; chroma one sample per pixel.
struct SYuvLanes {
  __m128i y[2], u[2], v[2];
};

// Converted channels of 16 pixels, signed 16-bit, not yet clamped to 0..255.
struct SRgbLanes {
  __m128i r[2], g[2], b[2];
};

inline __m128i Splat(short v) { return _mm_set1_epi16(v); }

// floor(149 (y - 16) / 2). 149 y stays below 2^16, so the product is exact in unsigned lanes.
inline __m128i HalfLuma(__m128i y) {
  return _mm_sub_epi16(_mm_srli_epi16(_mm_mullo_epi16(y, Splat(149)), 1), Splat(1192));
}

// The sums of the formulas, halved, fit 16 signed bits, and (s / 2) >> 6 is s >> 7. Only blue's halved
// sum can pass 32767, and only where the result clamps to 255, which the saturating add keeps.
inline SRgbLanes Colour(const SYuvLanes& s) {
  SRgbLanes c;
  for (int h = 0; h < 2; ++h) {
    const __m128i l = HalfLuma(s.y[h]);
    const __m128i cb = _mm_sub_epi16(s.u[h], Splat(128));
    const __m128i cr = _mm_sub_epi16(s.v[h], Splat(128));
    c.r[h] = _mm_srai_epi16(_mm_add_epi16(l, _mm_mullo_epi16(cr, Splat(102))), 6);
    const __m128i green = _mm_add_epi16(_mm_mullo_epi16(cr, Splat(52)), _mm_mullo_epi16(cb, Splat(25)));
    c.g[h] = _mm_srai_epi16(_mm_sub_epi16(l, green), 6);
    c.b[h] = _mm_srai_epi16(_mm_adds_epi16(l, _mm_mullo_epi16(cb, Splat(129))), 6);
  }
  return c;
}

inline SRgbLanes Grey(const SYuvLanes& s) {
  SRgbLanes c;
  for (int h = 0; h < 2; ++h) c.r[h] = c.g[h] = c.b[h] = _mm_srai_epi16(HalfLuma(s.y[h]), 6);
  return c;
}

inline __m128i Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Eight 16-bit samples, each doubled: the chroma of 16 pixels in pairs.
inline void Double(__m128i c, __m128i* to) {
  to[0] = _mm_unpacklo_epi16(c, c);
  to[1] = _mm_unpackhi_epi16(c, c);
}

inline void Widen(__m128i bytes, __m128i* to) {
  to[0] = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
  to[1] = _mm_unpackhi_epi8(bytes, _mm_setzero_si128());
}

// Bytes 0 to 2 of each of four 32-bit pixels, packed into bytes 0 to 11; bytes 12 to 15 are zero.
inline __m128i PackThree(__m128i px) {
  const __m128i low = _mm_set1_epi64x(0x0000000000FFFFFF), high = _mm_set1_epi64x(0x0000FFFFFF000000);
  const __m128i t = _mm_or_si128(_mm_and_si128(px, low), _mm_and_si128(_mm_srli_epi64(px, 8), high));
  return _mm_or_si128(_mm_move_epi64(t), _mm_slli_si128(_mm_srli_si128(t, 8), 6));
}

#endif

// 24- and 32-bit RGB. The byte of a 32-bit pixel that holds no channel keeps what the buffer held.
template <EColorFormat kColor>
struct SRgbWriter {
  static constexpr SRgbPositions kAt = CVideoScaler::GetRgbPositions(kColor);
  static constexpr BYTE kBytes = UColorSpace::GetPixelSize(kColor);

  static void Put(unsigned char* p, BYTE r, BYTE g, BYTE b) {
    p[kAt.red] = r;
    p[kAt.green] = g;
    p[kAt.blue] = b;
  }

#if LX_YUV_VECTORS
  static void Put16(unsigned char* p, const SRgbLanes& c) {
    __m128i at[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    at[kAt.red] = _mm_packus_epi16(c.r[0], c.r[1]);
    at[kAt.green] = _mm_packus_epi16(c.g[0], c.g[1]);
    at[kAt.blue] = _mm_packus_epi16(c.b[0], c.b[1]);
    const __m128i low01 = _mm_unpacklo_epi8(at[0], at[1]), high01 = _mm_unpackhi_epi8(at[0], at[1]);
    const __m128i low23 = _mm_unpacklo_epi8(at[2], at[3]), high23 = _mm_unpackhi_epi8(at[2], at[3]);
    const __m128i px[4] = {_mm_unpacklo_epi16(low01, low23), _mm_unpackhi_epi16(low01, low23),
                           _mm_unpacklo_epi16(high01, high23), _mm_unpackhi_epi16(high01, high23)};
    if constexpr (kBytes == 4) {
      const int spare = 6 - kAt.red - kAt.green - kAt.blue;
      const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFFu << (8 * spare)));
      for (int k = 0; k < 4; ++k) Store(p + 16 * k, _mm_or_si128(_mm_and_si128(Load(p + 16 * k), keep), px[k]));
    } else {
      const __m128i c0 = PackThree(px[0]), c1 = PackThree(px[1]), c2 = PackThree(px[2]), c3 = PackThree(px[3]);
      Store(p, _mm_or_si128(c0, _mm_slli_si128(c1, 12)));
      Store(p + 16, _mm_or_si128(_mm_srli_si128(c1, 4), _mm_slli_si128(c2, 8)));
      Store(p + 32, _mm_or_si128(_mm_srli_si128(c2, 8), _mm_slli_si128(c3, 4)));
    }
  }
#endif
};

// RGB555 and RGB565, little-endian words.
template <bool k565>
struct SRgb16Writer {
  static constexpr BYTE kBytes = 2;

  static void Put(unsigned char* p, BYTE r, BYTE g, BYTE b) {
    const WORD w = k565 ? UColorSpace::MakeRgb565(r, g, b) : UColorSpace::MakeRgb555(r, g, b);
    p[0] = static_cast<BYTE>(w);
    p[1] = static_cast<BYTE>(w >> 8);
  }

#if LX_YUV_VECTORS
  static void Put16(unsigned char* p, const SRgbLanes& c) {
    const auto clamp = [](__m128i v) { return _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), Splat(255)); };
    for (int h = 0; h < 2; ++h) {
      const __m128i r = clamp(c.r[h]), g = clamp(c.g[h]), b = clamp(c.b[h]);
      const __m128i red = _mm_and_si128(r, Splat(0xF8));
      const __m128i w = k565 ? _mm_or_si128(_mm_slli_epi16(red, 8), _mm_slli_epi16(_mm_and_si128(g, Splat(0xFC)), 3))
                             : _mm_or_si128(_mm_slli_epi16(red, 7), _mm_slli_epi16(_mm_and_si128(g, Splat(0xF8)), 2));
      Store(p + 16 * h, _mm_or_si128(w, _mm_srli_epi16(b, 3)));
    }
  }
#endif
};

// The samples of one line where they lie: luma every kYStep bytes, chroma every kCStep bytes, one per
// kPixels pixels.
template <BYTE kYStep, BYTE kCStep, BYTE kPixels>
struct SSteppedLine {
  // Packed groups are loaded whole, up to 3 bytes past the block's last pixel pair: the block needs one
  // more pair of the line behind it.
  static constexpr USHORT kReadAhead = kYStep == 2 ? 2 : 0;

  const unsigned char* y;
  const unsigned char* u;
  const unsigned char* v;

  BYTE Y(USHORT j) const { return y[j * kYStep]; }
  BYTE U(USHORT j) const { return u[j / kPixels * kCStep]; }
  BYTE V(USHORT j) const { return v[j / kPixels * kCStep]; }

#if LX_YUV_VECTORS
  template <bool kChroma>
  SYuvLanes Load16(USHORT j) const {
    SYuvLanes s;
    if constexpr (kYStep == 1) {
      Widen(Load(y + j), s.y);
    } else {
      s.y[0] = _mm_and_si128(Load(y + 2 * j), Splat(0xFF));
      s.y[1] = _mm_and_si128(Load(y + 2 * j + 16), Splat(0xFF));
    }
    if constexpr (kChroma) {
      LoadChroma(u + j / kPixels * kCStep, s.u);
      LoadChroma(v + j / kPixels * kCStep, s.v);
    }
    return s;
  }

  static void LoadChroma(const unsigned char* c, __m128i* to) {
    if constexpr (kPixels == 1) {
      Widen(Load(c), to);
    } else if constexpr (kCStep == 1) {
      Double(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c)), _mm_setzero_si128()), to);
    } else {
      const __m128i byte = _mm_set1_epi32(0xFF);
      Double(_mm_packs_epi32(_mm_and_si128(Load(c), byte), _mm_and_si128(Load(c + 16), byte)), to);
    }
  }
#endif
};

using SPlanarPairs = SSteppedLine<1, 1, 2>;
using SPackedPairs = SSteppedLine<2, 4, 2>;
using SPixels = SSteppedLine<1, 1, 1>;

template <class TWriter, bool kGrey, class TLine>
void ConvertLine(const TLine& line, unsigned char* out, USHORT width) {
  USHORT j = 0;
#if LX_YUV_VECTORS
  for (; j + 16 + TLine::kReadAhead <= width; j += 16) {
    const SYuvLanes s = line.template Load16<!kGrey>(j);
    TWriter::Put16(out + j * TWriter::kBytes, kGrey ? Grey(s) : Colour(s));
  }
#endif
  for (; j < width; ++j) {
    if constexpr (kGrey) {
      PutPixel<TWriter, true>(out + j * TWriter::kBytes, line.Y(j), 0, 0);
    } else {
      PutPixel<TWriter, false>(out + j * TWriter::kBytes, line.Y(j), line.U(j), line.V(j));
    }
  }
}

template <class TWriter, bool kGrey, class TLine>
void ConvertSteppedLines(const SYuvToRgbFrame& f) {
  for (USHORT i = 0; i < f.height; ++i) {
    ConvertLine<TWriter, kGrey>(TLine{f.y.Line(i), f.u.Line(i), f.v.Line(i)}, f.out + i * f.lineSize, f.width);
  }
}

void Gather(const SYuvInputView& plane, USHORT i, unsigned char* to, USHORT width) {
  const unsigned char* line = plane.Line(i);
  const LONG* columns = plane.columns;
  for (USHORT j = 0; j < width; ++j) to[j] = line[columns[j]];
}

// Samples of any map are gathered into one line per plane first, which the 16-pixel loop then reads.
template <class TWriter, bool kGrey>
void ConvertGatheredLines(const SYuvToRgbFrame& f) {
  const SPixels line{f.gathered, f.gathered + f.width, f.gathered + 2 * f.width};
  for (USHORT i = 0; i < f.height; ++i) {
    Gather(f.y, i, f.gathered, f.width);
    if constexpr (!kGrey) {
      Gather(f.u, i, f.gathered + f.width, f.width);
      Gather(f.v, i, f.gathered + 2 * f.width, f.width);
    }
    ConvertLine<TWriter, kGrey>(line, f.out + i * f.lineSize, f.width);
  }
}

template <class TWriter, bool kGrey>
void ConvertMaskedLines(const SYuvToRgbFrame& f) {
  for (USHORT i = 0; i < f.height; ++i) {
    const unsigned char *y = f.y.Line(i), *u = f.u.Line(i), *v = f.v.Line(i);
    unsigned char* out = f.out + i * f.lineSize;
    for (USHORT j = 0; j < f.width; ++j) {
      if (!f.mask->GetMask(j, i)) continue;
      if constexpr (kGrey) {
        PutPixel<TWriter, true>(out + j * TWriter::kBytes, y[f.y.columns[j]], 0, 0);
      } else {
        PutPixel<TWriter, false>(out + j * TWriter::kBytes, y[f.y.columns[j]], u[f.u.columns[j]], v[f.v.columns[j]]);
      }
    }
  }
}

template <class TWriter, bool kGrey>
void ConvertFrame(const SYuvToRgbFrame& f) {
  if (f.mask) {
    ConvertMaskedLines<TWriter, kGrey>(f);
    return;
  }
  switch (f.steps) {
    case EYuvLineSteps::kPlanarPairs: ConvertSteppedLines<TWriter, kGrey, SPlanarPairs>(f); break;
    case EYuvLineSteps::kPackedPairs: ConvertSteppedLines<TWriter, kGrey, SPackedPairs>(f); break;
    case EYuvLineSteps::kMapped: ConvertGatheredLines<TWriter, kGrey>(f); break;
  }
}

template <class TWriter>
void ConvertFrame(const SYuvToRgbFrame& f, bool grey) {
  if (grey) {
    ConvertFrame<TWriter, true>(f);
  } else {
    ConvertFrame<TWriter, false>(f);
  }
}

}  // namespace

void UYuvToRgb::Convert(EColorFormat output, const SYuvToRgbFrame& frame, bool grey) {
  switch (output) {
    case kRgb555: ConvertFrame<SRgb16Writer<false>>(frame, grey); break;
    case kRgb565: ConvertFrame<SRgb16Writer<true>>(frame, grey); break;
    case kRgb24: ConvertFrame<SRgbWriter<kRgb24>>(frame, grey); break;
    case kRgbx32: ConvertFrame<SRgbWriter<kRgbx32>>(frame, grey); break;
    case kXbgr32: ConvertFrame<SRgbWriter<kXbgr32>>(frame, grey); break;
    case kRgba32: case kRgb32: ConvertFrame<SRgbWriter<kRgb32>>(frame, grey); break;
    default: break;
  }
}
