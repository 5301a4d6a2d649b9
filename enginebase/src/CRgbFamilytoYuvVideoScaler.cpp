#include "enginebase/CRgbFamilytoYuvVideoScaler.h"

#include <cstddef>

#include "UVectorLevel.h"

// The whole-line writer is AVX2 code: at the baseline the mapped writer serves every width.
void CRgbFamilytoYuvVideoScaler::InitializeTempData() {
  const bool wholeLines = GetInputWidth() == GetOutputWidth() && UVectorLevel::Get() == EVectorLevel::kAvx2;
  mLines = wholeLines ? std::make_unique<unsigned char[]>(3 * std::size_t{GetOutputWidth()}) : nullptr;
}

void CRgbFamilytoYuvVideoScaler::InitializeXMaps() {
  CVideoScaler::InitializeXMaps();
  mXMap.Initialize(GetInputWidth(), GetOutputWidth(), GetInputBytePerPixel());
}

void CRgbFamilytoYuvVideoScaler::InitializeYMaps() {
  CVideoScaler::InitializeYMaps();
  mYMap.Initialize(GetInputHeight(), GetOutputHeight(), GetInputLineSize());
}
