/*
 * Chooses the source and target rectangles of a video conversion from the scaling mode and the two
 * aspect ratios. The setters only store a changed value and call Reset; the rectangles are
 * computed in Initialize, from the frame sizes that hold at that moment.
 */
#include "enginebase/CAutoVideoConverter.h"

CAutoVideoConverter::~CAutoVideoConverter() = default;

void CAutoVideoConverter::SetVideoScaling(TVideoScaling scaling) {
  if (scaling == mVideoScaling) return;
  mVideoScaling = scaling;
  Reset();
}

void CAutoVideoConverter::StoreRatio(double& field, double value) {
  // A NaN value fails both comparisons, so it is neither stored nor causes a reset.
  if (!(value < field || value > field)) return;
  field = value;
  Reset();
}

void CAutoVideoConverter::SetInputAspectRatio(double aspectRatio) { StoreRatio(mInputAspectRatio, aspectRatio); }

void CAutoVideoConverter::SetOutputAspectRatio(double aspectRatio) { StoreRatio(mOutputAspectRatio, aspectRatio); }

void CAutoVideoConverter::Initialize() {
  // Comes first so that the base class initialises with the rectangles already placed.
  ScaleToOutput();
  CVideoConverter::Initialize();
}

void CAutoVideoConverter::ScaleToOutput() {
  // Equal or unusable ratios leave nothing to correct, so the whole input fills the whole output
  // in every mode.
  if (mVideoScaling == kScaleToFit || !CAspectRatioConverter::Differ(mInputAspectRatio, mOutputAspectRatio)) {
    ScaleToOutputScaleToFit();
  } else if (mVideoScaling == kPanScan) {
    ScaleToOutputPanScan();
  } else {
    // Any mode other than fit and pan-scan ends up here.
    ScaleToOutputLetterBox();
  }
}

CAspectRatioConverter CAutoVideoConverter::GetAspectRatioConverter() const {
  CAspectRatioConverter converter;
  converter.SetOriginalRect(mInputAspectRatio, GetOriginalWidth(), GetOriginalHeight());
  converter.SetTargetRect(mOutputAspectRatio, GetTargetWidth(), GetTargetHeight());
  return converter;
}

void CAutoVideoConverter::ScaleToOutputScaleToFit() {
  PlaceInput(0, 0, GetOriginalWidth(), GetOriginalHeight());
  PlaceOutput(0, 0, GetTargetWidth(), GetTargetHeight());
}

// Without a width the rectangle stays empty: nothing is read or written.
void CAutoVideoConverter::ScaleToOutputPanScan() {
  CArea input;
  GetAspectRatioConverter().GetPanScanInputRect(input);
  PlaceInput(input.GetLeft(), input.GetTop(), input.GetWidth(), input.GetHeight());
  PlaceOutput(0, 0, GetTargetWidth(), GetTargetHeight());
}

void CAutoVideoConverter::ScaleToOutputLetterBox() {
  CArea output;
  GetAspectRatioConverter().GetLetterBoxOutputRect(output);
  PlaceInput(0, 0, GetOriginalWidth(), GetOriginalHeight());
  PlaceOutput(output.GetLeft(), output.GetTop(), output.GetWidth(), output.GetHeight());
}
