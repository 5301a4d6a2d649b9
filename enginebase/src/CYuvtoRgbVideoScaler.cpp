#include "enginebase/CYuvtoRgbVideoScaler.h"

#include "UYuvToRgb.h"

CYuvtoRgbVideoScaler::CYuvtoRgbVideoScaler() = default;
CYuvtoRgbVideoScaler::~CYuvtoRgbVideoScaler() = default;

void CYuvtoRgbVideoScaler::InitializeTempData() { mGathered.resize(3 * std::size_t{GetOutputWidth()}); }

void CYuvtoRgbVideoScaler::InitializeXMaps() {
  CYuvInputVideoScaler::InitializeXMaps();
  if (!CanReadInput()) return;
  mColorSteps = GetInputLineSteps(true);
  mGreySteps = GetInputLineSteps(false);
}

void CYuvtoRgbVideoScaler::ColorScaleSelf() {
  if (GetInputColor() == kYOnly) {
    ScaleSelfYtoRgb();
  } else {
    ColorScaleSelfYuvtoRgb();
  }
}

void CYuvtoRgbVideoScaler::GreyScaleScaleSelf() { ScaleSelfYtoRgb(); }

void CYuvtoRgbVideoScaler::ScaleSelfYtoRgb() { Convert(true); }

void CYuvtoRgbVideoScaler::ColorScaleSelfYuvtoRgb() { Convert(false); }

void CYuvtoRgbVideoScaler::Convert(bool grey) {
  if (!CanReadInput()) return;
  const SYuvToRgbFrame frame{GetInputView(kPlaneY),
                             GetInputView(kPlaneU),
                             GetInputView(kPlaneV),
                             grey ? mGreySteps : mColorSteps,
                             GetYuvPositions(GetInputColor()),
                             GetOutputDataStart(),
                             GetOutputLineSize(),
                             GetOutputWidth(),
                             GetOutputHeight(),
                             mGathered.data(),
                             HasMask() ? this : nullptr};
  UYuvToRgb::Convert(GetOutputColor(), frame, grey);
}
