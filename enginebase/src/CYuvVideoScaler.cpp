/*
 * Scales YUV input to YUV output with nearest-neighbour tables and takes shortcuts where the
 * column tables turn out to be one to one. InitializeXMaps records the possible shortcuts in
 * mContiguous and mLines; per frame the packed and planar paths use them to choose between
 * copying, interleaving, splitting and the general ScalePlanes. The whole-line shortcuts know no
 * mask, so a masked picture goes through ScalePlanes, which tests it sample by sample. Lines are
 * still picked through the line tables, so a shortcut does not rule out a scaled height.
 */
#include "enginebase/CYuvVideoScaler.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define LX_YUV_SSE2 1
#endif

#include "SPlaneGeometry.h"

namespace {

// kYvu9 is left out because the line routines below expect one chroma sample per two pixels.
bool IsPlanar420(EColorFormat c) { return c == kIyuv || c == kYv12; }
bool IsPacked422(EColorFormat c) { return c == kUyvy || c == kYuy2 || c == kYvyu; }

#if LX_YUV_SSE2
__m128i Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i LoadHalf(const unsigned char* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
void Store(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
#endif

// One line of planar luma and chroma into packed 4:2:2 groups of the layout; width is even.
template <EColorFormat kOut>
void InterleaveLine(const unsigned char* y, const unsigned char* u, const unsigned char* v, unsigned char* out,
                    int width) {
  constexpr SYuvPositions at = CVideoScaler::GetYuvPositions(kOut);
  int j = 0;
#if LX_YUV_SSE2
  // Each step takes 16 luma samples and 8 of each chroma and writes 32 bytes; the half loads read
  // just 8 bytes, so nothing past the chroma line is touched.
  for (; j + 16 <= width; j += 16) {
    const __m128i luma = Load(y + j), cb = LoadHalf(u + j / 2), cr = LoadHalf(v + j / 2);
    const __m128i chroma = at.u < at.v ? _mm_unpacklo_epi8(cb, cr) : _mm_unpacklo_epi8(cr, cb);
    const __m128i first = at.y == 0 ? luma : chroma, second = at.y == 0 ? chroma : luma;
    Store(out + 2 * j, _mm_unpacklo_epi8(first, second));
    Store(out + 2 * j + 16, _mm_unpackhi_epi8(first, second));
  }
#endif
  for (; j < width; j += 2) {
    out[2 * j + at.y] = y[j];
    out[2 * j + at.y + 2] = y[j + 1];
    out[2 * j + at.u] = u[j / 2];
    out[2 * j + at.v] = v[j / 2];
  }
}

// The luma of one line of packed 4:2:2 groups.
template <EColorFormat kIn>
void SplitLuma(const unsigned char* groups, unsigned char* y, int width) {
  constexpr SYuvPositions at = CVideoScaler::GetYuvPositions(kIn);
  int j = 0;
#if LX_YUV_SSE2
  // Each 16-bit word holds one luma byte, the high one when at.y is 1. Both forms leave values up
  // to 255, so the pack below doesn't saturate.
  const auto luma = [](__m128i g) { return at.y ? _mm_srli_epi16(g, 8) : _mm_and_si128(g, _mm_set1_epi16(0xFF)); };
  for (; j + 16 <= width; j += 16) {
    Store(y + j, _mm_packus_epi16(luma(Load(groups + 2 * j)), luma(Load(groups + 2 * j + 16))));
  }
#endif
  for (; j < width; ++j) y[j] = groups[2 * j + at.y];
}

// The chroma of one line of packed 4:2:2 groups, `count` groups.
template <EColorFormat kIn>
void SplitChroma(const unsigned char* groups, unsigned char* u, unsigned char* v, int count) {
  constexpr SYuvPositions at = CVideoScaler::GetYuvPositions(kIn);
  int k = 0;
#if LX_YUV_SSE2
  const auto samples = [](__m128i g0, __m128i g1, int position) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    // One sample per 32-bit group is shifted down and masked, so both packs only narrow values up
    // to 255.
    const __m128i words = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(g0, 8 * position), byte),
                                          _mm_and_si128(_mm_srli_epi32(g1, 8 * position), byte));
    return _mm_packus_epi16(words, words);
  };
  for (; k + 8 <= count; k += 8) {
    const __m128i g0 = Load(groups + 4 * k), g1 = Load(groups + 4 * k + 16);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(u + k), samples(g0, g1, at.u));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(v + k), samples(g0, g1, at.v));
  }
#endif
  for (; k < count; ++k) {
    u[k] = groups[4 * k + at.u];
    v[k] = groups[4 * k + at.v];
  }
}

}  // namespace

CYuvVideoScaler::CYuvVideoScaler() = default;
CYuvVideoScaler::~CYuvVideoScaler() = default;

USHORT CYuvVideoScaler::GetMappedWidth(EPlane plane) const {
  return plane == kPlaneY ? GetOutputYWidth() : GetOutputUWidth();
}

USHORT CYuvVideoScaler::GetMappedHeight(EPlane plane) const {
  return plane == kPlaneY ? GetOutputYHeight() : GetOutputUHeight();
}

void CYuvVideoScaler::InitializeXMaps() {
  CYuvInputVideoScaler::InitializeXMaps();
  // Indexed by EPlane, so the order has to be Y, U, V.
  const BYTE inSteps[3] = {GetInputYBytePerPixel(), GetInputUBytePerPixel(), GetInputVBytePerPixel()};
  bool oneToOne = true;
  for (const EPlane p : {kPlaneY, kPlaneU, kPlaneV}) {
    // True when output sample j reads input sample j, as in offsets 0, 2, 4 for a step of 2.
    const bool stepped = IsInputStepped(p, inSteps[p], 1);
    const BYTE outStep = p == kPlaneY ? GetOutputYBytePerPixel() : GetOutputUBytePerPixel();
    mContiguous[p] = stepped && inSteps[p] == 1 && outStep == 1;
    oneToOne = oneToOne && stepped;
  }
  const EColorFormat in = GetInputColor(), out = GetOutputColor();
  mLines = ELines::kMapped;
  if (oneToOne && IsPlanar420(in) && IsPacked422(out)) mLines = ELines::kPlanarToPacked;
  // Packed groups are read whole: the rectangle has to start on one.
  if (oneToOne && IsPacked422(in) && IsPlanar420(out) && GetInputX() % 2 == 0) mLines = ELines::kPackedToPlanar;
}

void CYuvVideoScaler::ColorScaleSelf() {
  if (!CanReadInput()) return;
  switch (GetOutputColor()) {
    case kAyuv: case kUyvy: case kYuy2: case kYvyu: ColorScaleSelfPacked(); break;
    case kIyuv: case kYv12: case kYvu9: ColorScaleSelfPlanar(); break;
    case kYOnly: ScaleSelfY(); break;
    default: break;
  }
}

void CYuvVideoScaler::GreyScaleScaleSelf() {
  if (!CanReadInput()) return;
  switch (GetOutputColor()) {
    case kAyuv: case kUyvy: case kYuy2: case kYvyu: case kIyuv: case kYv12: case kYvu9:
      ScalePlanes(EChroma::kGrey, 0);
      break;
    case kYOnly: ScaleSelfY(); break;
    default: break;
  }
}

void CYuvVideoScaler::ColorScaleSelfPacked() {
  // CanCopyLines checks the mask itself; the interleaver does not, so it is tested in the next
  // condition.
  if (CanCopyLines()) {
    CopyLines();
  } else if (mLines == ELines::kPlanarToPacked && !HasMask()) {
    InterleaveLines();
  } else {
    ScalePlanes(EChroma::kMapped, 0);
  }
}

void CYuvVideoScaler::ColorScaleSelfPlanar() {
  if (HasMask()) {
    // The offset of 1 makes planar chroma follow the mask at the second column of its block: with
    // 2 columns, sample 3 looks at column 7.
    ScalePlanes(EChroma::kMapped, 1);
  } else if (mContiguous[kPlaneY] && mContiguous[kPlaneU] && mContiguous[kPlaneV]) {
    for (const EPlane p : {kPlaneY, kPlaneU, kPlaneV}) {
      const SOutputPlane out = GetOutputPlane(p);
      CopyRows(GetInputView(p), 0, out.start, out.lineSize, out.width, out.height);
    }
  } else if (mLines == ELines::kPackedToPlanar) {
    SplitLines();
  } else {
    ScalePlanes(EChroma::kMapped, 1);
  }
}

void CYuvVideoScaler::ScaleSelfY() { ScalePlanes(EChroma::kNone, 0); }

CYuvVideoScaler::SOutputPlane CYuvVideoScaler::GetOutputPlane(EPlane plane) const {
  const SYuvPositions at = GetOutputYuvPositions();
  switch (plane) {
    case kPlaneY:
      return {GetOutputYDataStart() + at.y, GetOutputYBytePerPixel(), GetOutputYLineSize(), GetOutputYWidth(),
              GetOutputYHeight()};
    case kPlaneU:
      return {GetOutputUDataStart() + at.u, GetOutputUBytePerPixel(), GetOutputULineSize(), GetOutputUWidth(),
              GetOutputUHeight()};
    default:
      return {GetOutputVDataStart() + at.v, GetOutputVBytePerPixel(), GetOutputVLineSize(), GetOutputVWidth(),
              GetOutputVHeight()};
  }
}

void CYuvVideoScaler::ScalePlanes(EChroma chroma, BYTE maskOffset) const {
  const SOutputPlane y = GetOutputPlane(kPlaneY), u = GetOutputPlane(kPlaneU), v = GetOutputPlane(kPlaneV);
  // Output without chroma, or too small for a chroma sample, is reduced to luma, which also avoids
  // a division by zero below.
  if (!u.width || !u.height) chroma = EChroma::kNone;
  const SYuvInputView inY = GetInputView(kPlaneY), inU = GetInputView(kPlaneU), inV = GetInputView(kPlaneV);
  const USHORT rows = chroma == EChroma::kNone ? 1 : y.height / u.height;
  for (USHORT i = 0; i < y.height; ++i) {
    ScaleLine(kPlaneY, y, inY, i, 0);
    if (chroma == EChroma::kNone || i % rows) continue;
    const USHORT m = i / rows;
    if (chroma == EChroma::kMapped) {
      ScaleLine(kPlaneU, u, inU, m, maskOffset);
      ScaleLine(kPlaneV, v, inV, m, maskOffset);
      continue;
    }
    for (const auto& [plane, grey] : {std::pair{u, GetGreyU()}, std::pair{v, GetGreyV()}}) {
      unsigned char* to = plane.Line(m);
      for (USHORT j = 0; j < plane.width; ++j) to[j * plane.step] = grey;
    }
  }
}

void CYuvVideoScaler::ScaleLine(EPlane plane, const SOutputPlane& out, const SYuvInputView& in, USHORT i,
                                BYTE maskOffset) const {
  unsigned char* to = out.Line(i);
  if (HasMask()) {
    // GetMask is asked in output pixels, so sample indices are scaled up to them. Samples the mask
    // rejects keep their old output value.
    const USHORT columns = GetOutputWidth() / out.width, rows = GetOutputHeight() / out.height;
    const unsigned char* line = in.Line(i);
    for (USHORT j = 0; j < out.width; ++j) {
      if (GetMask(j * columns + maskOffset, i * rows)) to[j * out.step] = line[in.columns[j]];
    }
  } else if (mContiguous[plane]) {
    std::memcpy(to, in.Line(i), out.width);
  } else {
    switch (out.step) {
      case 1: in.Gather<1>(i, to, out.width); break;
      case 2: in.Gather<2>(i, to, out.width); break;
      default: in.Gather<4>(i, to, out.width); break;
    }
  }
}

bool CYuvVideoScaler::CanCopyLines() const {
  // The heights need not match, since CopyRows picks lines through the table. The rectangle must
  // start on a whole group, or the copied chroma would be out of step.
  return GetOutputColor() == GetInputColor() && GetOutputWidth() == GetInputWidth() && !HasMask() &&
         GetInputX() % SPlaneGeometry::For(GetInputColor()).cColumns == 0;
}

void CYuvVideoScaler::CopyLines() const {
  // The view starts at the first luma byte, so its position is passed along to step back to the
  // group's first byte. The line size can carry a sign, which a byte count must not.
  CopyRows(GetInputView(kPlaneY), GetYuvPositions(GetInputColor()).y, GetOutputYDataStart(), GetOutputYLineSize(),
           static_cast<std::size_t>(std::abs(GetInputProcessingAreaLineSize())), GetOutputHeight());
}

// Nearest-neighbour lines step by q or q + 1 input lines: when the first step and the whole span are
// exactly one row per line, every step is.
void CYuvVideoScaler::CopyRows(const SYuvInputView& in, BYTE position, unsigned char* to, USHORT toLineSize,
                               std::size_t bytes, USHORT rows) const {
  if (!rows) return;
  const auto row = std::ptrdiff_t(bytes);
  // One memcpy is possible when neither side has padding: 480 rows of 1280 bytes need a first step
  // of 1280 and a span of 1280 * 479. A negative step doesn't match and goes line by line. Testing
  // rows > 1 first keeps lines[1] within the table.
  if (toLineSize == bytes && rows > 1 && in.lines[1] - in.lines[0] == row &&
      in.lines[rows - 1] - in.lines[0] == row * (rows - 1)) {
    std::memcpy(to, in.Line(0) - position, bytes * rows);
    return;
  }
  for (USHORT i = 0; i < rows; ++i) std::memcpy(to + std::ptrdiff_t{i} * toLineSize, in.Line(i) - position, bytes);
}

void CYuvVideoScaler::InterleaveLines() const {
  const SYuvInputView y = GetInputView(kPlaneY), u = GetInputView(kPlaneU), v = GetInputView(kPlaneV);
  // A generic lambda, so the layout is chosen once per frame and each line routine is compiled for
  // its own byte positions.
  const auto interleave = [&](auto line) {
    for (USHORT i = 0; i < GetOutputHeight(); ++i) {
      // Packed output has chroma in every line, so the chroma views are indexed by output line,
      // and 4:2:0 input lines repeat through their table.
      line(y.Line(i), u.Line(i), v.Line(i), GetOutputYDataStart() + std::ptrdiff_t{i} * GetOutputYLineSize(),
           GetOutputWidth());
    }
  };
  switch (GetOutputColor()) {
    case kUyvy: interleave(InterleaveLine<kUyvy>); break;
    case kYuy2: interleave(InterleaveLine<kYuy2>); break;
    // This path is chosen only for the three packed 4:2:2 outputs, so what remains here is kYvyu.
    default: interleave(InterleaveLine<kYvyu>); break;
  }
}

void CYuvVideoScaler::SplitLines() const {
  const SOutputPlane y = GetOutputPlane(kPlaneY), u = GetOutputPlane(kPlaneU), v = GetOutputPlane(kPlaneV);
  const SYuvInputView inY = GetInputView(kPlaneY), inU = GetInputView(kPlaneU);
  const SYuvPositions at = GetYuvPositions(GetInputColor());
  const auto split = [&](auto luma, auto chroma) {
    for (USHORT i = 0; i < y.height; ++i) {
      luma(inY.Line(i) - at.y, y.Line(i), y.width);
      if (i % 2 == 0) chroma(inU.Line(i / 2) - at.u, u.Line(i / 2), v.Line(i / 2), u.width);
    }
  };
  switch (GetInputColor()) {
    case kUyvy: split(SplitLuma<kUyvy>, SplitChroma<kUyvy>); break;
    case kYuy2: split(SplitLuma<kYuy2>, SplitChroma<kYuy2>); break;
    default: split(SplitLuma<kYvyu>, SplitChroma<kYvyu>); break;
  }
}
