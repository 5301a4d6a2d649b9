#include "enginebase/CRgbFrameScaler.h"

#include <cstddef>
#include <cstring>

#include "SRgbFrame.h"

using namespace rgbframe;

CRgbFrameScaler::~CRgbFrameScaler() = default;

void CRgbFrameScaler::InitializeTempData() { mFrameFunction = GetFrameFunction(); }

void CRgbFrameScaler::InitializeXMaps() {
  CVideoScaler::InitializeXMaps();
  mXMap.Initialize(GetInputWidth(), GetOutputWidth(), GetInputBytePerPixel());
}

void CRgbFrameScaler::InitializeYMaps() {
  CVideoScaler::InitializeYMaps();
  mYMap.Initialize(GetInputHeight(), GetOutputHeight(), GetInputLineSize());
}

void CRgbFrameScaler::ColorScaleSelf() {
  if (!mFrameFunction) return;
  if (CanCopyLines()) {
    CopyLines();
    return;
  }
  mFrameFunction({*this, GetInputDataStart(), mXMap.GetTable(), mYMap.GetTable(), GetOutputDataStart(),
                  GetOutputLineSize(), GetOutputWidth(), GetOutputHeight(), GetInputWidth() == GetOutputWidth()});
}

// The mask may come and go between frames without a new setup, so this is asked per frame.
bool CRgbFrameScaler::CanCopyLines() const {
  return GetInputColor() == GetOutputColor() && GetInputWidth() == GetOutputWidth() && !HasMask();
}

// The pixels only: a padded line of the input is longer than the rectangle, and its padding would land
// in the border or past the frame.
void CRgbFrameScaler::CopyLines() const {
  const unsigned char* const in = GetInputDataStart();
  unsigned char* out = GetOutputDataStart();
  const std::size_t bytes = std::size_t{GetOutputBytePerPixel()} * GetOutputWidth();
  const LONG* const yTable = mYMap.GetTable();
  for (USHORT i = 0; i < GetOutputHeight(); ++i, out += GetOutputLineSize()) std::memcpy(out, in + yTable[i], bytes);
}
