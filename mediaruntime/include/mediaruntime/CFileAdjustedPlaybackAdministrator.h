#pragma once
// A player that previews a file as it will look once converted: the picture goes through a
// scaler 640 pixels wide at the output aspect ratio, with the input aspect ratio and scaling.
#include "enginebase/TVideoScaling.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"

class CFileAdjustedPlaybackAdministrator : public CFilePlaybackAdministrator {
 public:
  static constexpr USHORT kPreviewWidth = 640;

  // Kept only: the preview's size follows from the output aspect ratio.
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mScaling = scaling; }

  // 640 / the ratio, rounded (halves up); 480 for a ratio of 0 (or less).
  static USHORT GetPreviewHeight(double outputAspectRatio);
  // The preview set at 640 x GetPreviewHeight, with the ratios and the scaling.
  bool CreateOutputFilters() override;

 private:
  [[maybe_unused]] USHORT mWidth = 0;  // the caller's output size, not the preview's
  [[maybe_unused]] USHORT mHeight = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 16.0 / 9.0;
  TVideoScaling mScaling = kScaleToFit;
};
