/*
 * Converts YUV frames to RGB by handing a frame description to a loop picked beforehand.
 * InitializeTempData picks the loops by output colour and InitializeXMaps takes the line steps
 * from the input. Convert combines them for each frame, so both have to run first.
 */
#include "enginebase/CYuvtoRgbVideoScaler.h"

#include "UYuvToRgb.h"

CYuvtoRgbVideoScaler::CYuvtoRgbVideoScaler() = default;
CYuvtoRgbVideoScaler::~CYuvtoRgbVideoScaler() = default;

void CYuvtoRgbVideoScaler::InitializeTempData() {
  // Three entries per output column: a width of 640 gives 1920.
  mGathered.resize(3 * std::size_t{GetOutputWidth()});
  const SYuvToRgbLoops loops = UYuvToRgb::Choose(GetOutputColor());
  mColourLoop = loops.colour;
  mGreyLoop = loops.grey;
}

void CYuvtoRgbVideoScaler::InitializeXMaps() {
  CYuvInputVideoScaler::InitializeXMaps();
  // Unreadable input leaves the old steps in place; Convert repeats this check before using them.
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
  const auto loop = grey ? mGreyLoop : mColourLoop;
  // Without readable input or a loop, the output keeps its previous contents.
  if (!CanReadInput() || !loop) return;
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
  loop(frame);
}
