#include "UYuvToRgb.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define LX_YUV_SSE2 1
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define LX_YUV_AVX2 1
#define LX_TARGET_AVX2 __attribute__((target("avx2")))
#endif
// The vector steps are small functions for reading's sake; the loops only run fast with them inlined.
#if defined(__GNUC__)
#define LX_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define LX_ALWAYS_INLINE inline
#endif

#include "UVectorLevel.h"
#include "enginebase/UColorSpace.h"

// One loop is compiled per output layout and per way the input samples lie, so no pixel branches on a
// format. Unmasked lines run 32 pixels at a time with AVX2 at that vector level (chosen at the scaler's
// setup), else 16 at a time with SSE2 (every x86-64); the last pixels of a line and masked lines go one at
// a time through UColorSpace. The vector arithmetic gives UColorSpace's results bit for bit: the
// formulas' sums, halved, fit 16 signed bits, and (s / 2) >> 6 is s >> 7. Only blue's halved sum can pass
// 32767, and only where the result clamps to 255 anyway, which a saturating add keeps.

namespace {

template <class TWriter, bool kGrey>
LX_ALWAYS_INLINE void PutPixel(unsigned char* p, BYTE y, BYTE u, BYTE v) {
  if constexpr (kGrey) {
    const BYTE l = UColorSpace::GreytoColor(y);
    TWriter::Put(p, l, l, l);
  } else {
    TWriter::Put(p, UColorSpace::YCbCrtoR(y, u, v), UColorSpace::YCbCrtoG(y, u, v), UColorSpace::YCbCrtoB(y, u, v));
  }
}

#if LX_YUV_SSE2

LX_ALWAYS_INLINE __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
LX_ALWAYS_INLINE __m128i LoadHalf(const unsigned char* p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}
LX_ALWAYS_INLINE void Store(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
LX_ALWAYS_INLINE __m128i Splat(short v) { return _mm_set1_epi16(v); }
LX_ALWAYS_INLINE __m128i Zero() { return _mm_setzero_si128(); }

// The three channels of 16 pixels, one byte each, in pixel order.
struct SRgbBytes {
  __m128i r, g, b;
};

// 16 pixels as 16-bit lanes in two halves; chroma one sample per pixel.
struct SYuvLanes {
  __m128i y[2], u[2], v[2];
};

// floor(149 (y - 16) / 2); 149 y stays below 2^16, so the product is exact in the lanes.
LX_ALWAYS_INLINE __m128i HalfLuma(__m128i y) {
  return _mm_sub_epi16(_mm_srli_epi16(_mm_mullo_epi16(y, Splat(149)), 1), Splat(1192));
}

template <bool kGrey>
LX_ALWAYS_INLINE SRgbBytes Convert16(const SYuvLanes& s) {
  __m128i r[2], g[2], b[2];
  for (int h = 0; h < 2; ++h) {
    const __m128i l = HalfLuma(s.y[h]);
    if constexpr (kGrey) {
      r[h] = g[h] = b[h] = _mm_srai_epi16(l, 6);
    } else {
      const __m128i cb = _mm_sub_epi16(s.u[h], Splat(128)), cr = _mm_sub_epi16(s.v[h], Splat(128));
      r[h] = _mm_srai_epi16(_mm_add_epi16(l, _mm_mullo_epi16(cr, Splat(102))), 6);
      const __m128i green = _mm_add_epi16(_mm_mullo_epi16(cr, Splat(52)), _mm_mullo_epi16(cb, Splat(25)));
      g[h] = _mm_srai_epi16(_mm_sub_epi16(l, green), 6);
      b[h] = _mm_srai_epi16(_mm_adds_epi16(l, _mm_mullo_epi16(cb, Splat(129))), 6);
    }
  }
  return {_mm_packus_epi16(r[0], r[1]), _mm_packus_epi16(g[0], g[1]), _mm_packus_epi16(b[0], b[1])};
}

LX_ALWAYS_INLINE void Widen(__m128i bytes, __m128i* to) {
  to[0] = _mm_unpacklo_epi8(bytes, Zero());
  to[1] = _mm_unpackhi_epi8(bytes, Zero());
}

// Eight 16-bit samples, each doubled: the chroma of 16 pixels in pairs.
LX_ALWAYS_INLINE void Double(__m128i c, __m128i* to) {
  to[0] = _mm_unpacklo_epi16(c, c);
  to[1] = _mm_unpackhi_epi16(c, c);
}

// Bytes 0 to 2 of each of four 32-bit pixels, packed into bytes 0 to 11; bytes 12 to 15 are zero.
LX_ALWAYS_INLINE __m128i PackThree(__m128i px) {
  const __m128i low = _mm_set1_epi64x(0x0000000000FFFFFF), high = _mm_set1_epi64x(0x0000FFFFFF000000);
  const __m128i t = _mm_or_si128(_mm_and_si128(px, low), _mm_and_si128(_mm_srli_epi64(px, 8), high));
  return _mm_or_si128(_mm_move_epi64(t), _mm_slli_si128(_mm_srli_si128(t, 8), 6));
}

#endif

#if LX_YUV_AVX2

LX_TARGET_AVX2 LX_ALWAYS_INLINE __m256i LoadWide(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// Bytes p to p + 15 in the low lane and p + 32 to p + 47 in the high lane.
LX_TARGET_AVX2 LX_ALWAYS_INLINE __m256i LoadApart(const unsigned char* p) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(Load(p)), Load(p + 32), 1);
}
LX_TARGET_AVX2 LX_ALWAYS_INLINE __m256i SplatWide(short v) { return _mm256_set1_epi16(v); }
// 32 luma bytes as 256 Y in 16-bit lanes within their register lanes: bytes 0-7 and 16-23, then 8-15
// and 24-31.
LX_TARGET_AVX2 LX_ALWAYS_INLINE void WidenLuma(__m256i bytes, __m256i* to) {
  to[0] = _mm256_unpacklo_epi8(_mm256_setzero_si256(), bytes);
  to[1] = _mm256_unpackhi_epi8(_mm256_setzero_si256(), bytes);
}

// 32 pixels as 16-bit lanes in two registers: pixels 0-7 and 16-23 in the first, 8-15 and 24-31 in the
// second, the order that packing within lanes turns back into pixel order. Luma lanes hold 256 Y, which
// one high multiplication turns into floor(149 Y / 2). Chroma lanes hold U in their low byte and V in
// their high byte: for pixel pairs one register of the 16 pairs in order, for single
// pixels two registers arranged like the luma.
struct SYuvWideLanes {
  __m256i y[2], uv[2];
};

// The channels of 32 pixels, one byte each, in pixel order.
struct SRgbWideBytes {
  __m256i r, g, b;
};

// The halved sums are floor(149 Y / 2) - 1192 plus 102 (V - 128), minus 52 (V - 128) + 25 (U - 128),
// plus 129 (U - 128). These give the chroma parts with the constant folded in, by multiplying the U and
// V bytes of a lane and adding the products in one step.
// The chroma parts of 32 pixels' halved sums, one register per 16 pixels as the luma lanes.
struct SChromaWideTerms {
  __m256i red[2], green[2], blue[2];
};

// The chroma parts for the 16 pixel pairs or 16 pixels of one register of U and V bytes.
LX_TARGET_AVX2 LX_ALWAYS_INLINE void ChromaTerm(__m256i uv, __m256i& red, __m256i& green, __m256i& blue) {
  red = _mm256_sub_epi16(_mm256_maddubs_epi16(uv, SplatWide(102 << 8)), SplatWide(102 * 128 + 1192));
  green = _mm256_sub_epi16(_mm256_maddubs_epi16(uv, SplatWide(52 << 8 | 25)), SplatWide(77 * 128 - 1192));
  const __m256i u = _mm256_and_si256(uv, SplatWide(0xFF));
  blue = _mm256_sub_epi16(_mm256_add_epi16(_mm256_slli_epi16(u, 7), u), SplatWide(129 * 128 + 1192));
}

template <BYTE kPixels>
LX_TARGET_AVX2 LX_ALWAYS_INLINE SChromaWideTerms ChromaTerms(const __m256i* uv) {
  SChromaWideTerms t;
  for (int h = 0; h < (kPixels == 2 ? 1 : 2); ++h) ChromaTerm(uv[h], t.red[h], t.green[h], t.blue[h]);
  if constexpr (kPixels == 2) {
    for (__m256i* term : {t.red, t.green, t.blue}) {
      term[1] = _mm256_unpackhi_epi16(term[0], term[0]);
      term[0] = _mm256_unpacklo_epi16(term[0], term[0]);
    }
  }
  return t;
}

// Pixel pairs split into their even and their odd pixels (SplitLuma): both halves take the chroma of
// the same 16 pairs, so the terms need no doubling.
LX_TARGET_AVX2 LX_ALWAYS_INLINE SChromaWideTerms SplitChromaTerms(__m256i uv) {
  SChromaWideTerms t;
  ChromaTerm(uv, t.red[0], t.green[0], t.blue[0]);
  t.red[1] = t.red[0];
  t.green[1] = t.green[0];
  t.blue[1] = t.blue[0];
  return t;
}

// 32 luma bytes as 256 Y of the even pixels, then of the odd pixels, of each register lane: without a
// byte shuffle. The channels come out of Colour32 in that order too: per lane the even pixels, then the
// odd ones.
LX_TARGET_AVX2 LX_ALWAYS_INLINE void SplitLuma(__m256i bytes, __m256i* to) {
  to[0] = _mm256_slli_epi16(bytes, 8);
  to[1] = _mm256_and_si256(bytes, SplatWide(-256));
}

// The last shift of two halves' sums, clamped into bytes in pixel order.
LX_TARGET_AVX2 LX_ALWAYS_INLINE __m256i Bytes(__m256i a, __m256i b) {
  return _mm256_packus_epi16(_mm256_srai_epi16(a, 6), _mm256_srai_epi16(b, 6));
}

// (256 Y x 149 x 128) >> 16 is floor(149 Y / 2).
LX_TARGET_AVX2 LX_ALWAYS_INLINE __m256i HalfLumaWide(__m256i y) { return _mm256_mulhi_epu16(y, SplatWide(149 * 128)); }

LX_TARGET_AVX2 LX_ALWAYS_INLINE SRgbWideBytes Colour32(const __m256i* y, const SChromaWideTerms& t) {
  const __m256i l[2] = {HalfLumaWide(y[0]), HalfLumaWide(y[1])};
  return {Bytes(_mm256_add_epi16(l[0], t.red[0]), _mm256_add_epi16(l[1], t.red[1])),
          Bytes(_mm256_sub_epi16(l[0], t.green[0]), _mm256_sub_epi16(l[1], t.green[1])),
          Bytes(_mm256_adds_epi16(l[0], t.blue[0]), _mm256_adds_epi16(l[1], t.blue[1]))};
}

template <bool kGrey, BYTE kPixels>
LX_TARGET_AVX2 LX_ALWAYS_INLINE SRgbWideBytes Convert32(const SYuvWideLanes& s) {
  if constexpr (kGrey) {
    const __m256i grey = Bytes(_mm256_sub_epi16(HalfLumaWide(s.y[0]), SplatWide(1192)),
                               _mm256_sub_epi16(HalfLumaWide(s.y[1]), SplatWide(1192)));
    return {grey, grey, grey};
  } else {
    return Colour32(s.y, ChromaTerms<kPixels>(s.uv));
  }
}

LX_TARGET_AVX2 LX_ALWAYS_INLINE SRgbBytes Half(const SRgbWideBytes& c, int h) {
  if (h == 0) return {_mm256_castsi256_si128(c.r), _mm256_castsi256_si128(c.g), _mm256_castsi256_si128(c.b)};
  return {_mm256_extracti128_si256(c.r, 1), _mm256_extracti128_si256(c.g, 1), _mm256_extracti128_si256(c.b, 1)};
}

// Byte shuffles that interleave the channels of 16 pixels, within each register lane, into 48 bytes of
// three-byte pixels: mask [m][c] picks channel c's bytes of the lane's 16-byte chunk m. Working within
// lanes leaves three lane moves for the whole block, where gathering each output register from both
// lanes of every channel takes six.
struct SThreeByteShuffles {
  alignas(32) signed char mask[3][3][32];
};

// With `split`, each lane holds its 8 even pixels before its 8 odd ones.
constexpr SThreeByteShuffles MakeThreeByteShuffles(bool split) {
  SThreeByteShuffles s{};
  for (int m = 0; m < 3; ++m) {
    for (int c = 0; c < 3; ++c) {
      for (int n = 0; n < 32; ++n) {
        const int byte = 16 * m + n % 16, pixel = byte / 3;
        const int at = split ? pixel / 2 + 8 * (pixel % 2) : pixel;
        s.mask[m][c][n] = static_cast<signed char>(byte % 3 == c ? at : -128);
      }
    }
  }
  return s;
}

constexpr SThreeByteShuffles kThreeByteShuffles = MakeThreeByteShuffles(false);
constexpr SThreeByteShuffles kThreeByteSplitShuffles = MakeThreeByteShuffles(true);

#endif

// 24- and 32-bit RGB. The byte of a 32-bit pixel that holds no channel keeps what the buffer held.
template <EColorFormat kColor>
struct SRgbWriter {
  static constexpr SRgbPositions kAt = CVideoScaler::GetRgbPositions(kColor);
  static constexpr int kBytes = UColorSpace::GetPixelSize(kColor);

  static void Put(unsigned char* p, BYTE r, BYTE g, BYTE b) {
    p[kAt.red] = r;
    p[kAt.green] = g;
    p[kAt.blue] = b;
  }

#if LX_YUV_SSE2
  LX_ALWAYS_INLINE static void Put16(unsigned char* p, const SRgbBytes& c) {
    __m128i at[4] = {Zero(), Zero(), Zero(), Zero()};
    at[kAt.red] = c.r;
    at[kAt.green] = c.g;
    at[kAt.blue] = c.b;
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

#if LX_YUV_AVX2
  // Three-byte pixels by byte shuffles; four-byte pixels in two halves as above, in AVX encodings.
  // kSplit: the pixels of each lane in the order of SplitLuma (three-byte pixels only).
  template <bool kSplit = false>
  LX_TARGET_AVX2 LX_ALWAYS_INLINE static void PutWide32(unsigned char* p, const SRgbWideBytes& c) {
    if constexpr (kBytes == 3) {
      static_assert(kAt.blue == 0 && kAt.green == 1 && kAt.red == 2);
      const SThreeByteShuffles& shuffles = kSplit ? kThreeByteSplitShuffles : kThreeByteShuffles;
      const __m256i at[3] = {c.b, c.g, c.r};
      __m256i chunk[3];  // bytes 16m to 16m + 15 of pixels 0-15 (low lane) and 16-31 (high lane)
      for (int m = 0; m < 3; ++m) {
        chunk[m] = _mm256_setzero_si256();
        for (int ch = 0; ch < 3; ++ch) {
          const __m256i mask = _mm256_load_si256(reinterpret_cast<const __m256i*>(shuffles.mask[m][ch]));
          chunk[m] = _mm256_or_si256(chunk[m], _mm256_shuffle_epi8(at[ch], mask));
        }
      }
      __m256i* out = reinterpret_cast<__m256i*>(p);
      _mm256_storeu_si256(out, _mm256_permute2x128_si256(chunk[0], chunk[1], 0x20));
      _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(chunk[2], chunk[0], 0x30));
      _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(chunk[1], chunk[2], 0x31));
    } else {
      Put16(p, Half(c, 0));
      Put16(p + 16 * kBytes, Half(c, 1));
    }
  }
#endif
};

// RGB555 and RGB565, little-endian words.
template <bool k565>
struct SRgb16Writer {
  static constexpr int kBytes = 2;

  static void Put(unsigned char* p, BYTE r, BYTE g, BYTE b) {
    const WORD w = k565 ? UColorSpace::MakeRgb565(r, g, b) : UColorSpace::MakeRgb555(r, g, b);
    p[0] = static_cast<BYTE>(w);
    p[1] = static_cast<BYTE>(w >> 8);
  }

#if LX_YUV_SSE2
  // The high and low bytes of the words, built bytewise; 16-bit shifts with masks stand in for byte shifts.
  LX_ALWAYS_INLINE static void Put16(unsigned char* p, const SRgbBytes& c) {
    const auto bits = [](__m128i v, int mask) { return _mm_and_si128(v, _mm_set1_epi8(static_cast<char>(mask))); };
    const __m128i blue = bits(_mm_srli_epi16(c.b, 3), 0x1F);
    __m128i high, low;
    if constexpr (k565) {
      high = _mm_or_si128(bits(c.r, 0xF8), bits(_mm_srli_epi16(c.g, 5), 0x07));
      low = _mm_or_si128(bits(_mm_slli_epi16(c.g, 3), 0xE0), blue);
    } else {
      high = _mm_or_si128(bits(_mm_srli_epi16(c.r, 1), 0x7C), bits(_mm_srli_epi16(c.g, 6), 0x03));
      low = _mm_or_si128(bits(_mm_slli_epi16(c.g, 2), 0xE0), blue);
    }
    Store(p, _mm_unpacklo_epi8(low, high));
    Store(p + 16, _mm_unpackhi_epi8(low, high));
  }
#endif

#if LX_YUV_AVX2
  LX_TARGET_AVX2 LX_ALWAYS_INLINE static void PutWide32(unsigned char* p, const SRgbWideBytes& c) {
    Put16(p, Half(c, 0));
    Put16(p + 32, Half(c, 1));
  }
#endif
};

// Samples read where they lie: luma side by side, chroma side by side, one per kPixels pixels.
template <BYTE kChromaPixels>
struct SPlanarLine {
  static constexpr BYTE kPixels = kChromaPixels;

  const unsigned char* y;
  const unsigned char* u;
  const unsigned char* v;

  BYTE Y(int j) const { return y[j]; }
  BYTE U(int j) const { return u[j / kPixels]; }
  BYTE V(int j) const { return v[j / kPixels]; }

#if LX_YUV_SSE2
  template <bool kChroma>
  LX_ALWAYS_INLINE SYuvLanes Load16(int j) const {
    SYuvLanes s;
    Widen(Load(y + j), s.y);
    if constexpr (kChroma && kPixels == 1) {
      Widen(Load(u + j), s.u);
      Widen(Load(v + j), s.v);
    } else if constexpr (kChroma) {
      Double(_mm_unpacklo_epi8(LoadHalf(u + j / 2), Zero()), s.u);
      Double(_mm_unpacklo_epi8(LoadHalf(v + j / 2), Zero()), s.v);
    }
    return s;
  }
#endif

#if LX_YUV_AVX2
  template <bool kChroma>
  LX_TARGET_AVX2 LX_ALWAYS_INLINE SYuvWideLanes Load32(int j) const {
    SYuvWideLanes s;
    WidenLuma(LoadWide(y + j), s.y);
    if constexpr (kChroma && kPixels == 1) {
      const __m256i cb = LoadWide(u + j), cr = LoadWide(v + j);
      s.uv[0] = _mm256_unpacklo_epi8(cb, cr);
      s.uv[1] = _mm256_unpackhi_epi8(cb, cr);
    } else if constexpr (kChroma) {
      const __m128i cb = Load(u + j / 2), cr = Load(v + j / 2);
      const __m256i low = _mm256_castsi128_si256(_mm_unpacklo_epi8(cb, cr));
      s.uv[0] = _mm256_inserti128_si256(low, _mm_unpackhi_epi8(cb, cr), 1);
    }
    return s;
  }
#endif
};

// Packed 4:2:2 groups of 4 bytes, a pixel pair each, whose first group starts the line; the sample
// positions inside a group come with the frame. Blocks load exactly their own groups.
struct SPackedLine {
  static constexpr BYTE kPixels = 2;

  const unsigned char* groups;
  SYuvPositions at;

  BYTE Y(int j) const { return groups[2 * j + at.y]; }
  BYTE U(int j) const { return groups[4 * (j / 2) + at.u]; }
  BYTE V(int j) const { return groups[4 * (j / 2) + at.v]; }

#if LX_YUV_SSE2
  // Byte `position` of each 16-bit (luma) or 32-bit (chroma) lane.
  LX_ALWAYS_INLINE static __m128i Luma(__m128i g, BYTE position) {
    return _mm_and_si128(_mm_srl_epi16(g, _mm_cvtsi32_si128(8 * position)), Splat(0xFF));
  }
  LX_ALWAYS_INLINE static __m128i Chroma(__m128i g0, __m128i g1, BYTE position) {
    const __m128i shift = _mm_cvtsi32_si128(8 * position), byte = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(g0, shift), byte),
                           _mm_and_si128(_mm_srl_epi32(g1, shift), byte));
  }

  template <bool kChroma>
  LX_ALWAYS_INLINE SYuvLanes Load16(int j) const {
    const __m128i g0 = Load(groups + 2 * j), g1 = Load(groups + 2 * j + 16);
    SYuvLanes s;
    s.y[0] = Luma(g0, at.y);
    s.y[1] = Luma(g1, at.y);
    if constexpr (kChroma) {
      Double(Chroma(g0, g1, at.u), s.u);
      Double(Chroma(g0, g1, at.v), s.v);
    }
    return s;
  }
#endif

#if LX_YUV_AVX2
  // 256 times byte `position` (0 or 1) of each 16-bit lane.
  LX_TARGET_AVX2 LX_ALWAYS_INLINE static __m256i LumaWide(__m256i g, BYTE position) {
    return _mm256_and_si256(_mm256_sll_epi16(g, _mm_cvtsi32_si128(8 - 8 * position)), SplatWide(-256));
  }

  // Groups of pixels 0-7 and 16-23, and of 8-15 and 24-31, as the luma lanes want them; the U and V
  // bytes of each group are shuffled together and the two halves joined in pair order.
  template <bool kChroma>
  LX_TARGET_AVX2 LX_ALWAYS_INLINE SYuvWideLanes Load32(int j) const {
    const __m256i g0 = LoadApart(groups + 2 * j), g1 = LoadApart(groups + 2 * j + 16);
    SYuvWideLanes s;
    s.y[0] = LumaWide(g0, at.y);
    s.y[1] = LumaWide(g1, at.y);
    if constexpr (kChroma) {
      const __m256i first = _mm256_setr_epi8(0, 0, 4, 4, 8, 8, 12, 12, -128, -128, -128, -128, -128, -128, -128, -128,
                                             0, 0, 4, 4, 8, 8, 12, 12, -128, -128, -128, -128, -128, -128, -128, -128);
      const __m256i pick = _mm256_add_epi8(first, SplatWide(static_cast<short>(at.u | at.v << 8)));
      s.uv[0] = _mm256_unpacklo_epi64(_mm256_shuffle_epi8(g0, pick), _mm256_shuffle_epi8(g1, pick));
    }
    return s;
  }
#endif
};

template <class TWriter, bool kGrey, class TLine>
LX_ALWAYS_INLINE void ConvertPixels(const TLine& line, unsigned char* out, int j, int width) {
  for (; j < width; ++j) {
    if constexpr (kGrey) {
      PutPixel<TWriter, true>(out + j * TWriter::kBytes, line.Y(j), 0, 0);
    } else {
      PutPixel<TWriter, false>(out + j * TWriter::kBytes, line.Y(j), line.U(j), line.V(j));
    }
  }
}

#if LX_YUV_AVX2
template <class TWriter, bool kGrey, class TLine>
LX_TARGET_AVX2 inline void ConvertBlock32(const TLine& line, unsigned char* out, int j) {
  TWriter::PutWide32(out + j * TWriter::kBytes, Convert32<kGrey, TLine::kPixels>(line.template Load32<!kGrey>(j)));
}

// Two lines reading the same chroma lines, their chroma converted once.
template <class TWriter>
LX_TARGET_AVX2 inline void ConvertBlockPair32(const SPlanarLine<2>& a, const SPlanarLine<2>& b, unsigned char* outA,
                                              unsigned char* outB, int j) {
  const SYuvWideLanes first = a.Load32<true>(j);
  if constexpr (TWriter::kBytes == 3) {
    // Three-byte pixels are interleaved by shuffles that can take the pixels in any order.
    const SChromaWideTerms terms = SplitChromaTerms(first.uv[0]);
    __m256i y[2];
    SplitLuma(LoadWide(a.y + j), y);
    TWriter::template PutWide32<true>(outA + j * TWriter::kBytes, Colour32(y, terms));
    SplitLuma(LoadWide(b.y + j), y);
    TWriter::template PutWide32<true>(outB + j * TWriter::kBytes, Colour32(y, terms));
  } else {
    const SChromaWideTerms terms = ChromaTerms<2>(first.uv);
    TWriter::PutWide32(outA + j * TWriter::kBytes, Colour32(first.y, terms));
    TWriter::PutWide32(outB + j * TWriter::kBytes, Colour32(b.Load32<false>(j).y, terms));
  }
}

template <class TWriter>
LX_TARGET_AVX2 inline void ConvertLinePairWide(const SPlanarLine<2> a, const SPlanarLine<2> b, unsigned char* outA,
                                               unsigned char* outB, int width) {
  int j = 0;
  for (; j + 32 <= width; j += 32) ConvertBlockPair32<TWriter>(a, b, outA, outB, j);
  if (j < width && width >= 32) {
    ConvertBlockPair32<TWriter>(a, b, outA, outB, (width - 32) & ~1);
    j = ((width - 32) & ~1) + 32;
  }
  ConvertPixels<TWriter, false>(a, outA, j, width);
  ConvertPixels<TWriter, false>(b, outB, j, width);
}
#endif

// The line is taken by value so that its pointers stay in registers while bytes are stored.
template <class TWriter, bool kGrey, bool kWide, class TLine>
LX_ALWAYS_INLINE void ConvertLine(const TLine line, unsigned char* out, int width) {
  int j = 0;
#if LX_YUV_AVX2
  if constexpr (kWide) {
    for (; j + 32 <= width; j += 32) ConvertBlock32<TWriter, kGrey>(line, out, j);
    // The rest in one more block over the last 32 pixels (starting on a pixel pair), which writes some
    // pixels again with the same values.
    if (j < width && width >= 32) {
      ConvertBlock32<TWriter, kGrey>(line, out, (width - 32) & ~1);
      j = ((width - 32) & ~1) + 32;
    }
  }
#endif
#if LX_YUV_SSE2
  if constexpr (!kWide) {
    for (; j + 16 <= width; j += 16) {
      TWriter::Put16(out + j * TWriter::kBytes, Convert16<kGrey>(line.template Load16<!kGrey>(j)));
    }
  }
#endif
  ConvertPixels<TWriter, kGrey>(line, out, j, width);
}

// Planar lines are read in place; with AVX2, pairs of lines that read the same chroma lines (4:2:0)
// convert that chroma once.
template <class TWriter, bool kGrey, bool kWide>
LX_ALWAYS_INLINE void ConvertPlanarLines(const SYuvToRgbFrame& f) {
  const auto line = [&f](int i) { return SPlanarLine<2>{f.y.Line(i), f.u.Line(i), f.v.Line(i)}; };
  for (int i = 0; i < f.height; ++i) {
    unsigned char* out = f.out + i * f.lineSize;
#if LX_YUV_AVX2
    if constexpr (kWide && !kGrey) {
      if (i + 1 < f.height && f.u.Line(i) == f.u.Line(i + 1)) {
        ConvertLinePairWide<TWriter>(line(i), line(i + 1), out, out + f.lineSize, f.width);
        ++i;
        continue;
      }
    }
#endif
    ConvertLine<TWriter, kGrey, kWide>(line(i), out, f.width);
  }
}

template <class TWriter, bool kGrey, bool kWide>
LX_ALWAYS_INLINE void ConvertPackedLines(const SYuvToRgbFrame& f) {
  for (int i = 0; i < f.height; ++i) {
    ConvertLine<TWriter, kGrey, kWide>(SPackedLine{f.y.Line(i) - f.positions.y, f.positions}, f.out + i * f.lineSize,
                                       f.width);
  }
}

// Samples of any maps are gathered into one line per plane first, which the vector loops then read.
// Lines that read the same chroma lines (4:2:0 pairs) share the gathered chroma too.
template <class TWriter, bool kGrey, bool kWide>
LX_ALWAYS_INLINE void ConvertGatheredLines(const SYuvToRgbFrame& f) {
  const SPlanarLine<1> gathered{f.gathered, f.gathered + f.width, f.gathered + 2 * f.width};
  const unsigned char* gatheredChroma = nullptr;  // the U line whose samples are gathered
  for (int i = 0; i < f.height; ++i) {
    const USHORT line = static_cast<USHORT>(i);
    f.y.Gather<1>(line, f.gathered, f.width);
    if (!kGrey && f.u.Line(line) != gatheredChroma) {
      gatheredChroma = f.u.Line(line);
      f.u.Gather<1>(line, f.gathered + f.width, f.width);
      f.v.Gather<1>(line, f.gathered + 2 * f.width, f.width);
    }
    ConvertLine<TWriter, kGrey, kWide>(gathered, f.out + i * f.lineSize, f.width);
  }
}

template <class TWriter, bool kGrey, bool kWide>
LX_ALWAYS_INLINE void ConvertLines(const SYuvToRgbFrame& f) {
  switch (f.steps) {
    case EYuvLineSteps::kPlanarPairs: ConvertPlanarLines<TWriter, kGrey, kWide>(f); break;
    case EYuvLineSteps::kPackedPairs: ConvertPackedLines<TWriter, kGrey, kWide>(f); break;
    case EYuvLineSteps::kMapped: ConvertGatheredLines<TWriter, kGrey, kWide>(f); break;
  }
}

#if LX_YUV_AVX2
// All of a frame in AVX encodings, everything it calls inlined: switching between them and SSE
// encodings at every line stalls.
template <class TWriter, bool kGrey>
LX_TARGET_AVX2 __attribute__((flatten)) void ConvertLinesWide(const SYuvToRgbFrame& f) {
  ConvertLines<TWriter, kGrey, true>(f);
}
#endif

template <class TWriter, bool kGrey>
void ConvertMaskedLines(const SYuvToRgbFrame& f) {
  for (int i = 0; i < f.height; ++i) {
    const unsigned char *y = f.y.Line(i), *u = f.u.Line(i), *v = f.v.Line(i);
    unsigned char* out = f.out + i * f.lineSize;
    for (int j = 0; j < f.width; ++j) {
      if (!f.mask->GetMask(static_cast<USHORT>(j), static_cast<USHORT>(i))) continue;
      if constexpr (kGrey) {
        PutPixel<TWriter, true>(out + j * TWriter::kBytes, y[f.y.columns[j]], 0, 0);
      } else {
        PutPixel<TWriter, false>(out + j * TWriter::kBytes, y[f.y.columns[j]], u[f.u.columns[j]], v[f.v.columns[j]]);
      }
    }
  }
}

template <class TWriter, bool kGrey, bool kWide>
void ConvertFrame(const SYuvToRgbFrame& f) {
  if (f.mask) {
    ConvertMaskedLines<TWriter, kGrey>(f);
    return;
  }
#if LX_YUV_AVX2
  if constexpr (kWide) {
    ConvertLinesWide<TWriter, kGrey>(f);
    return;
  }
#endif
  ConvertLines<TWriter, kGrey, false>(f);
}

template <class TWriter, bool kWide>
constexpr SYuvToRgbLoops kLoops = {&ConvertFrame<TWriter, false, kWide>, &ConvertFrame<TWriter, true, kWide>};

template <bool kWide>
SYuvToRgbLoops LoopsFor(EColorFormat output) {
  switch (output) {
    case kRgb555: return kLoops<SRgb16Writer<false>, kWide>;
    case kRgb565: return kLoops<SRgb16Writer<true>, kWide>;
    case kRgb24: return kLoops<SRgbWriter<kRgb24>, kWide>;
    case kRgbx32: return kLoops<SRgbWriter<kRgbx32>, kWide>;
    case kXbgr32: return kLoops<SRgbWriter<kXbgr32>, kWide>;
    case kRgba32: case kRgb32: return kLoops<SRgbWriter<kRgb32>, kWide>;
    default: return {};
  }
}

}  // namespace

SYuvToRgbLoops UYuvToRgb::Choose(EColorFormat output) {
#if LX_YUV_AVX2
  if (UVectorLevel::Get() == EVectorLevel::kAvx2) return LoopsFor<true>(output);
#endif
  return LoopsFor<false>(output);
}
