/*
 * Places a scaled picture inside a target buffer: it keeps the output rectangle on the chroma grid
 * of the output format, blackens the borders around it and works out output addresses. Scale
 * drives each frame: tables are built if mInitialized is off, borders are painted if mBlacked is
 * off, then ScaleSelf draws through the colour or the grey path. Output setters that change a
 * value clear both flags, while a new data pointer clears only mBlacked, so swapping buffers keeps
 * the tables. Derived classes supply the drawing and can extend the map and border steps.
 */
#include "enginebase/CVideoScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "SPlaneGeometry.h"
#include "enginebase/UColorSpace.h"

namespace {

constexpr BYTE kBlackRgb = 0;
// Luma black for packed YUV and luma-only output; planar output takes the next constant instead.
constexpr BYTE kBlackLuma = 16;
constexpr BYTE kBlackPlanarLuma = 22;
// 128 is the zero point of 8-bit chroma, so it adds no colour.
constexpr BYTE kBlackChroma = 128;

// A range test, so it depends on the RGB formats lying together in EColorFormat from kRgb8 to
// kRgb32.
bool IsSinglePlane(EColorFormat color) { return color >= kRgb8 && color <= kRgb32; }

// Writes `bytes` bytes of the repeated group at the start of each of `lines` lines: the first line is
// built from the group and the others are copies of it.
void FillLines(unsigned char* first, std::ptrdiff_t lineSize, USHORT lines, std::size_t bytes, const BYTE* group,
               std::size_t groupSize) {
  if (!lines || !bytes) return;
  if (groupSize == 1) {
    std::memset(first, group[0], bytes);
  } else {
    // The last copy is cut short when bytes is no multiple of the group: 6 bytes with a group of 4
    // are written as 4 and 2.
    for (std::size_t i = 0; i < bytes; i += groupSize) std::memcpy(first + i, group, std::min(groupSize, bytes - i));
  }
  // The stride must be at least bytes, or memcpy would see overlapping ranges.
  for (USHORT l = 1; l < lines; ++l) std::memcpy(first + l * lineSize, first, bytes);
}

}  // namespace

CVideoScaler::~CVideoScaler() = default;

void CVideoScaler::StoreOutput(USHORT& field, USHORT value) {
  if (field == value) return;
  field = value;
  ResetFlags();
}

void CVideoScaler::SetTargetWidth(USHORT width) {
  if (width == mTargetWidth) return;
  mTargetWidth = width;
  mOutputX = 0;
  mOutputWidth = AdjustOutputWidth(width);
  ResetFlags();
}

void CVideoScaler::SetTargetHeight(USHORT height) {
  if (height == mTargetHeight) return;
  mTargetHeight = height;
  mOutputY = 0;
  mOutputHeight = AdjustOutputHeight(height);
  ResetFlags();
}

void CVideoScaler::SetOutputX(USHORT x) { StoreOutput(mOutputX, AdjustOutputX(x)); }
void CVideoScaler::SetOutputY(USHORT y) { StoreOutput(mOutputY, AdjustOutputY(y)); }
void CVideoScaler::SetOutputWidth(USHORT width) { StoreOutput(mOutputWidth, AdjustOutputWidth(width)); }
void CVideoScaler::SetOutputHeight(USHORT height) { StoreOutput(mOutputHeight, AdjustOutputHeight(height)); }

void CVideoScaler::SetOutputImageWidth(SHORT width) {
  if (width == mOutputImageWidth) return;
  mOutputImageWidth = width;
  ResetFlags();
}

void CVideoScaler::SetOutputImageHeight(SHORT height) {
  if (height == mOutputImageHeight) return;
  mOutputImageHeight = height;
  ResetFlags();
}

void CVideoScaler::SetOutputColor(EColorFormat color) {
  if (color == mOutputColor) return;
  mOutputColor = color;
  ResetFlags();
  // The grid depends on mOutputColor, so the rectangle is rounded again once the new format is
  // stored. Rounding only goes down: a width of 643 becomes 640 on a grid of 4 and stays 640 when
  // a finer format follows.
  SetOutputX(mOutputX);
  SetOutputY(mOutputY);
  SetOutputWidth(mOutputWidth);
  SetOutputHeight(mOutputHeight);
}

// The grids are 1, 2 or 4, so rounding down is clearing low bits.
USHORT CVideoScaler::AdjustOutputX(USHORT x) const {
  // The start is kept even whatever the format; on a grid of 4, x = 7 becomes 7 & ~3 = 4.
  const USHORT grid = std::max<USHORT>(2, SPlaneGeometry::For(mOutputColor).cColumns);
  return x & ~(grid - 1);
}

USHORT CVideoScaler::AdjustOutputY(USHORT y) const { return y & ~(SPlaneGeometry::For(mOutputColor).cRows - 1); }

USHORT CVideoScaler::AdjustOutputWidth(USHORT width) const {
  return width & ~(SPlaneGeometry::For(mOutputColor).cColumns - 1);
}

USHORT CVideoScaler::AdjustOutputHeight(USHORT height) const {
  return height & ~(SPlaneGeometry::For(mOutputColor).cRows - 1);
}

void CVideoScaler::SetInputData(unsigned char* data) {
  if (data == GetInputData()) return;
  CVideoProcessor::SetInputData(data);
  mBlacked = false;
}

void CVideoScaler::SetOutputData(unsigned char* data) {
  if (data == mOutputData) return;
  mOutputData = data;
  mBlacked = false;
}

void CVideoScaler::ResetFlags() {
  mInitialized = false;
  mBlacked = false;
}

void CVideoScaler::Scale() {
  if (!mInitialized) {
    Initialize();
    mInitialized = true;
  }
  if (!mBlacked) {
    Black();
    mBlacked = true;
  }
  // The mask copy may have been replaced since the last frame.
  mMaskYMap.SetStart(GetMaskDataStart());
  ScaleSelf();
  // Cleared so that the map holds no address into a mask copy that ResetMask may free before the
  // next frame.
  mMaskYMap.SetStart(nullptr);
}

void CVideoScaler::Initialize() {
  InitializeInputOffset();
  InitializeOutputOffset();
  InitializeTempData();
  InitializeXMaps();
  InitializeYMaps();
}

// The mask has one byte per pixel, so its column step is 1 and its row step, below, is the
// original width.
void CVideoScaler::InitializeXMaps() { mMaskXMap.Initialize(GetInputWidth(), mOutputWidth, 1); }

void CVideoScaler::InitializeYMaps() {
  mMaskYMap.Initialize(GetInputHeight(), mOutputHeight, static_cast<SHORT>(GetOriginalWidth()));
}

void CVideoScaler::ScaleSelf() {
  if (GetColor()) {
    ColorScaleSelf();
  } else {
    GreyScaleScaleSelf();
  }
}

void CVideoScaler::GreyScaleScaleSelf() { ColorScaleSelf(); }

void CVideoScaler::Black() {
  // With a mask nothing is painted, so the target keeps its contents around the rectangle.
  if (HasMask()) return;
  const USHORT top = GetOutputStartLine();
  const USHORT bottom = top + mOutputHeight;
  const USHORT right = mOutputX + mOutputWidth;
  BlackRect(0, 0, mTargetWidth, top);
  BlackRect(0, bottom, mTargetWidth, mTargetHeight - bottom);
  BlackRect(0, top, mOutputX, mOutputHeight);
  BlackRect(right, top, mTargetWidth - right, mOutputHeight);
}

void CVideoScaler::BlackRect(USHORT x, USHORT y, USHORT width, USHORT height) {
  if (!width || !height) return;
  switch (mOutputColor) {
    case kRgb555: case kRgb565: case kRgb24: case kRgbx32: case kXbgr32: case kRgba32: case kRgb32:
      BlackRectRgb(x, y, width, height);
      break;
    case kAyuv:
      BlackRectYuv444(x, y, width, height);
      break;
    case kUyvy: case kYuy2: case kYvyu:
      BlackRectYuv422(x, y, width, height);
      break;
    case kIyuv: case kYv12: case kYvu9:
      BlackRectPlanar(x, y, width, height);
      break;
    case kYOnly:
      BlackRectY(x, y, width, height);
      break;
    default:  // palette indices have no fixed black, and the named-only layouts no writer
      break;
  }
}

void CVideoScaler::BlackRectRgb(USHORT x, USHORT y, USHORT width, USHORT height) {
  const BYTE bytes = GetOutputBytePerPixel();
  FillLines(GetOutputLine(y) + std::ptrdiff_t{bytes} * x, GetOutputLineSize(), height, std::size_t{bytes} * width,
            &kBlackRgb, 1);
}

void CVideoScaler::BlackRectY(USHORT x, USHORT y, USHORT width, USHORT height) {
  FillLines(GetOutputYLine(y) + x, GetOutputYLineSize(), height, width, &kBlackLuma, 1);
}

void CVideoScaler::BlackRectYuv444(USHORT x, USHORT y, USHORT width, USHORT height) {
  const SYuvPositions p = GetOutputYuvPositions();
  BYTE group[4] = {};  // byte 0 is no sample
  group[p.y] = kBlackLuma;
  group[p.u] = kBlackChroma;
  group[p.v] = kBlackChroma;
  FillLines(GetOutputYLine(y) + 4 * std::ptrdiff_t{x}, GetOutputYLineSize(), height, 4 * std::size_t{width}, group, 4);
}

// An odd width ends in half a pixel pair: its two bytes, a luma and a chroma, are written too.
void CVideoScaler::BlackRectYuv422(USHORT x, USHORT y, USHORT width, USHORT height) {
  const SYuvPositions p = GetOutputYuvPositions();
  BYTE group[4];
  group[p.y] = kBlackLuma;
  // The second luma lies two bytes after the first; with luma in front the group reads 16, 128,
  // 16, 128. The pattern starts anew at x, so x has to be even for U and V to land on their own
  // bytes.
  group[p.y + 2] = kBlackLuma;
  group[p.u] = kBlackChroma;
  group[p.v] = kBlackChroma;
  FillLines(GetOutputYLine(y) + 2 * std::ptrdiff_t{x}, GetOutputYLineSize(), height, 2 * std::size_t{width}, group, 4);
}

void CVideoScaler::BlackRectPlanar(USHORT x, USHORT y, USHORT width, USHORT height) {
  FillLines(GetOutputYLine(y) + x, GetOutputYLineSize(), height, width, &kBlackPlanarLuma, 1);
  const SPlaneGeometry g = SPlaneGeometry::For(mOutputColor);
  const USHORT line = y / g.cRows;
  // Counted from start line to end line so that neighbouring strips meet: y = 3 and height = 3 at
  // 2 rows give 6 / 2 - 1 = 2 lines, where height / 2 would give 1.
  const USHORT lines = static_cast<USHORT>((y + height) / g.cRows - line);
  const USHORT column = x / g.cColumns;
  for (const bool u : {true, false}) {
    FillLines(GetOutputChromaLine(u, line) + column, GetOutputULineSize(), lines, width / g.cColumns, &kBlackChroma,
              1);
  }
}

USHORT CVideoScaler::GetOutputLineWidth() const {
  return mOutputImageWidth ? static_cast<USHORT>(mOutputImageWidth) : mTargetWidth;
}

USHORT CVideoScaler::GetOutputStartLine() const {
  return GetFlip() && IsSinglePlane(mOutputColor) ? mTargetHeight - mOutputY - mOutputHeight : mOutputY;
}

BYTE CVideoScaler::GetOutputBytePerPixel() const { return UColorSpace::GetPixelSize(mOutputColor); }

USHORT CVideoScaler::GetOutputLineSize() const {
  return static_cast<USHORT>(UColorSpace::GetLineSize(mOutputColor, GetOutputLineWidth()));
}

unsigned char* CVideoScaler::GetOutputLine(USHORT n) const {
  return mOutputData + std::ptrdiff_t{n} * GetOutputLineSize();
}

unsigned char* CVideoScaler::GetOutputDataStart() const {
  return GetOutputLine(GetOutputStartLine()) + std::ptrdiff_t{GetOutputBytePerPixel()} * mOutputX;
}

USHORT CVideoScaler::GetOutputUWidth() const {
  const BYTE columns = SPlaneGeometry::For(mOutputColor).outColumns;
  // Zero columns mean the format has no chroma output, and callers then see an empty plane.
  return columns ? mOutputWidth / columns : 0;
}

USHORT CVideoScaler::GetOutputUHeight() const {
  const BYTE rows = SPlaneGeometry::For(mOutputColor).outRows;
  return rows ? mOutputHeight / rows : 0;
}

BYTE CVideoScaler::GetOutputYBytePerPixel() const { return SPlaneGeometry::For(mOutputColor).yStep; }

BYTE CVideoScaler::GetOutputUBytePerPixel() const { return SPlaneGeometry::For(mOutputColor).cStep; }

USHORT CVideoScaler::GetOutputYLineSize() const {
  return static_cast<USHORT>(SPlaneGeometry::For(mOutputColor).yLine * GetOutputLineWidth());
}

USHORT CVideoScaler::GetOutputULineSize() const {
  const SPlaneGeometry g = SPlaneGeometry::For(mOutputColor);
  return static_cast<USHORT>(g.cLineFactor * GetOutputLineWidth() / g.cLineDivisor);
}

unsigned char* CVideoScaler::GetOutputYLine(USHORT n) const {
  return mOutputData + std::ptrdiff_t{n} * GetOutputYLineSize();
}

unsigned char* CVideoScaler::GetOutputYDataStart() const {
  return GetOutputYLine(mOutputY) + std::ptrdiff_t{GetOutputYBytePerPixel()} * mOutputX;
}

unsigned char* CVideoScaler::GetOutputChromaLine(bool u, USHORT n) const {
  const SPlaneGeometry g = SPlaneGeometry::For(mOutputColor);
  if (!g.outColumns) return nullptr;
  // Planar chroma follows the luma lines of the whole target, not only of the rectangle; packed
  // chroma shares the luma lines, hence offset 0.
  const ULONG plane = g.planar ? g.PlaneOffset(u, ULONG{GetOutputYLineSize()} * mTargetHeight) : 0;
  return mOutputData + plane + std::ptrdiff_t{n} * GetOutputULineSize();
}

unsigned char* CVideoScaler::GetOutputChromaStart(bool u) const {
  const SPlaneGeometry g = SPlaneGeometry::For(mOutputColor);
  unsigned char* line = GetOutputChromaLine(u, mOutputY / g.cRows);
  return line ? line + std::ptrdiff_t{g.cStep} * (mOutputX / g.cColumns) : nullptr;
}
