#pragma once
// The player that shows a file as it will look once converted: with a frame size set, the
// picture always goes through the "Video Scaler" at that size, aspect ratios and scaling; with
// none it plays as CPlaybackOutputFilters does.
#include "enginebase/TVideoScaling.h"
#include "mediaruntime/CPlaybackOutputFilters.h"

class CPreviewOutputFilters : public CPlaybackOutputFilters {
 public:
  using CPlaybackOutputFilters::CPlaybackOutputFilters;

  // Before Connect; a width or height of 0 shows the picture as it comes.
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mScaling = scaling; }

  // With a size: the video through the scaler at the size into the renderer, the audio into its
  // renderer; true when either connected.
  bool Connect(CFilterPin* videoPin, CFilterPin* audioPin) override;

 private:
  // The pin into the configured scaler, made and created when missing, and on to the renderer.
  bool ConnectScaled(CFilterPin* videoPin);

  USHORT mWidth = 0;
  USHORT mHeight = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 16.0 / 9.0;
  TVideoScaling mScaling = kScaleToFit;
};
