/*
 * Keeps the description of an input picture (size, rectangle, line width, colour format, flip,
 * mask) and turns it into plane addresses, line sizes and sample steps. The setters report a real
 * change through InputChanged, and a new original size also resets the rectangle on that axis and
 * drops the mask. It therefore has to be set before the rectangle and the mask. The address
 * getters compute from the current fields and share GetInputPlaneStart, which finds the
 * rectangle's first sample for packed and planar layouts alike.
 */
#include "enginebase/CVideoProcessor.h"

#include <cstdlib>
#include <cstring>

#include "SPlaneGeometry.h"
#include "enginebase/UColorSpace.h"

CVideoProcessor::~CVideoProcessor() = default;

template <typename T>
void CVideoProcessor::StoreInput(T& field, T value) {
  if (field == value) return;
  field = value;
  InputChanged();
}

void CVideoProcessor::SetOriginalWidth(USHORT width) {
  if (width == mOriginalWidth) return;
  mOriginalWidth = width;
  mInputX = 0;
  mInputWidth = width;
  // The mask's rows were laid out for the old width, so the copy can't be kept.
  ResetMask();
  InputChanged();
}

void CVideoProcessor::SetOriginalHeight(USHORT height) {
  if (height == mOriginalHeight) return;
  mOriginalHeight = height;
  mInputY = 0;
  mInputHeight = height;
  ResetMask();
  InputChanged();
}

void CVideoProcessor::SetInputX(USHORT x) { StoreInput(mInputX, x); }
void CVideoProcessor::SetInputY(USHORT y) { StoreInput(mInputY, y); }
void CVideoProcessor::SetInputWidth(USHORT width) { StoreInput(mInputWidth, width); }
void CVideoProcessor::SetInputHeight(USHORT height) { StoreInput(mInputHeight, height); }
void CVideoProcessor::SetInputImageWidth(SHORT width) { StoreInput(mInputImageWidth, width); }
void CVideoProcessor::SetInputImageHeight(SHORT height) { StoreInput(mInputImageHeight, height); }
void CVideoProcessor::SetInputColor(EColorFormat color) { StoreInput(mInputColor, color); }
void CVideoProcessor::SetFlip(bool flip) { StoreInput(mFlip, flip); }

// The buffer must hold one byte per pixel of the original picture; it is copied, so the caller may
// release it afterwards.
void CVideoProcessor::SetMask(const unsigned char* mask) {
  if (!mask) {
    ResetMask();
    return;
  }
  // The block is reused while the size stays, so a mask handed over per frame costs no allocation.
  const std::size_t size = std::size_t{mOriginalWidth} * mOriginalHeight;
  if (!mMask || mMaskSize != size) {
    mMask = std::make_unique_for_overwrite<unsigned char[]>(size);
    mMaskSize = size;
  }
  std::memcpy(mMask.get(), mask, size);
}

void CVideoProcessor::ResetMask() {
  mMask.reset();
  mMaskSize = 0;
}

BYTE CVideoProcessor::GetInputBytePerPixel() const { return UColorSpace::GetPixelSize(mInputColor); }

// An image width of 0 means the lines are as wide as the original picture.
USHORT CVideoProcessor::GetInputLineWidth() const {
  return mInputImageWidth ? static_cast<USHORT>(mInputImageWidth) : mOriginalWidth;
}

SHORT CVideoProcessor::GetInputLineSize() const {
  return AddSign(static_cast<USHORT>(UColorSpace::GetLineSize(mInputColor, GetInputLineWidth())));
}

SHORT CVideoProcessor::GetInputProcessingAreaLineSize() const {
  return AddSign(static_cast<USHORT>(UColorSpace::GetLineSize(mInputColor, mInputWidth)));
}

unsigned char* CVideoProcessor::GetInputPlaneStart(std::ptrdiff_t planeOffset, SHORT lineSize, BYTE step,
                                                   BYTE columns, BYTE rows) const {
  // Flipped, the rectangle's top line is counted from the plane's last stored line.
  const std::ptrdiff_t line =
      mFlip ? std::ptrdiff_t{std::abs(lineSize)} * ((mOriginalHeight - mInputY - 1) / rows)
            : std::ptrdiff_t{lineSize} * (mInputY / rows);
  return mInputData + planeOffset + line + std::ptrdiff_t{step} * (mInputX / columns);
}

unsigned char* CVideoProcessor::GetInputDataStart() const {
  return GetInputPlaneStart(0, GetInputLineSize(), GetInputBytePerPixel(), 1, 1);
}

unsigned char* CVideoProcessor::GetMaskDataStart() const {
  if (!mMask) return nullptr;
  // Mask rows have no padding, so the stride is the original width.
  return mMask.get() + std::ptrdiff_t{mOriginalWidth} * mInputY + mInputX;
}

USHORT CVideoProcessor::GetInputUWidth() const {
  // Rounds down: 5 pixels at 2 columns per chroma sample give 2 samples.
  return mInputWidth / SPlaneGeometry::For(mInputColor).cColumns;
}

USHORT CVideoProcessor::GetInputUHeight() const {
  return mInputHeight / SPlaneGeometry::For(mInputColor).cRows;
}

BYTE CVideoProcessor::GetInputYBytePerPixel() const { return SPlaneGeometry::For(mInputColor).yStep; }

BYTE CVideoProcessor::GetInputUBytePerPixel() const { return SPlaneGeometry::For(mInputColor).cStep; }

SHORT CVideoProcessor::GetInputYLineSize() const {
  return AddSign(static_cast<USHORT>(SPlaneGeometry::For(mInputColor).yLine * GetInputLineWidth()));
}

SHORT CVideoProcessor::GetInputULineSize() const {
  const SPlaneGeometry g = SPlaneGeometry::For(mInputColor);
  // Multiplying first keeps the fraction: factor 1 and divisor 2 turn 640 into 320, where 1 / 2
  // alone would be 0.
  return AddSign(static_cast<USHORT>(g.cLineFactor * GetInputLineWidth() / g.cLineDivisor));
}

unsigned char* CVideoProcessor::GetInputYDataStart() const {
  return GetInputPlaneStart(0, GetInputYLineSize(), GetInputYBytePerPixel(), 1, 1);
}

unsigned char* CVideoProcessor::GetInputChromaStart(bool u) const {
  // Readers only read chroma; the grey bytes stand in for the planes a luma-only frame lacks.
  if (mInputColor == kYOnly) return const_cast<unsigned char*>(u ? &mGreyU : &mGreyV);
  const SPlaneGeometry g = SPlaneGeometry::For(mInputColor);
  // The planes follow lines of the line width, which may be wider than the picture.
  const std::ptrdiff_t plane = g.planar ? g.PlaneOffset(u, ULONG{GetInputLineWidth()} * mOriginalHeight) : 0;
  return GetInputPlaneStart(plane, GetInputULineSize(), g.cStep, g.cColumns, g.cRows);
}
