#include "enginebase/CRgbFamilytoYuvVideoScaler.h"

#include <cstddef>

namespace {

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace

void CRgbFamilytoYuvVideoScaler::InitializeTempData() {
  const bool wholeLines = GetInputWidth() == GetOutputWidth() && HasAvx2();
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
