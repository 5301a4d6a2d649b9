#pragma once
// A video converter that places the picture itself: before every conversion it computes the input and
// output rectangles from the scaling mode and the display aspect ratios of the input and the output,
// so that callers give only sizes, formats, ratios and the mode. Rectangles set through the base's
// setters are overwritten at the next conversion.
#include "enginebase/CAspectRatioConverter.h"
#include "enginebase/CVideoConverter.h"
#include "enginebase/TVideoScaling.h"

class CAutoVideoConverter : public CVideoConverter {
 public:
  CAutoVideoConverter() = default;
  ~CAutoVideoConverter() override;

  // Each stores only a changed value (a NaN ratio is never stored) and then resets the converter.
  void SetVideoScaling(TVideoScaling scaling);
  void SetInputAspectRatio(double aspectRatio);
  void SetOutputAspectRatio(double aspectRatio);

  TVideoScaling GetVideoScaling() const { return mVideoScaling; }
  double GetInputAspectRatio() const { return mInputAspectRatio; }
  double GetOutputAspectRatio() const { return mOutputAspectRatio; }

 protected:
  // The placement, then the base's set-up (nothing while the scalers exist).
  void Initialize() override;
  // Scales to fit when the mode says so or when the two ratios do not call for anything else (equal,
  // or either not a positive finite ratio); else pans and scans, or letterboxes (any other mode).
  virtual void ScaleToOutput();
  void ScaleToOutputScaleToFit();
  void ScaleToOutputPanScan();
  void ScaleToOutputLetterBox();
  // The input ratio and original size against the output ratio and target size.
  CAspectRatioConverter GetAspectRatioConverter() const;

 private:
  void StoreRatio(double& field, double value);

  TVideoScaling mVideoScaling = kLetterBox;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
};
