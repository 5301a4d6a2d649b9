#pragma once
// The program's colour converter ("Video Scaler"): scales and places the picture at a size and
// aspect ratio. The settings are kept and reach the filter at Create and at Update.
#include "enginebase/TVideoScaling.h"
#include "filters/VideoFilters.h"
#include "mediaruntime/RendererWrappers.h"

class CColorConverterWrapper
    : public TFixedFilter<CVideoProcessingFilter, CLSID_ColorConverterFilter, EPromptKind::kReinstall> {
 public:
  using TFixedFilter::TFixedFilter;
  ~CColorConverterWrapper() override;

  // On (the default): the output keeps the input's size.
  void SetAutoSize(bool autoSize) { mAutoSize = autoSize; }
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  // Width / height; 4/3 by default. 0: the input stream's (input side), the input's (output side).
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetVideoScaling(TVideoScaling scaling) { mScaling = scaling; }

  // Creates the filter and gives it the settings; false, the filter kept, when it has no
  // IColorConverterFilter.
  bool Create() override;
  // Gives a created filter the settings again, deciding by the size alone: a width or height of
  // 0 switches it to the input's size and aspect ratios. Nothing before Create.
  void Update();
  // The converter interface, then the pins and the filter.
  void Release() override;

 private:
  IColorConverterFilter* mConverter = nullptr;  // one reference
  bool mAutoSize = true;
  USHORT mWidth = 0;
  USHORT mHeight = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  TVideoScaling mScaling = kScaleToFit;
};
