#pragma once
// The Windows Media video writer set: the "WMV Writer" compresses and writes by the set's
// profile. No compressor, multiplexer or pulse regulator; a scaler only to place the picture at
// another aspect ratio or to bring it to the profile's frame size, which the writer insists on.
#include "mediaruntime/CVideoOutputFilters.h"
#include "mediaruntime/CWmAsfWriter.h"

class CWmvOutputFilters : public CVideoPreviewOutputFilters {
 public:
  using CVideoPreviewOutputFilters::CVideoPreviewOutputFilters;

  // The writer only, told the profile and whether the input has audio.
  bool CreateWrappers() override;
  // The video into the writer's video input (through a scaler at the profile's size when the
  // writer refuses it as it is), which decides; then the audio, directly or through the ACM
  // converter, whose result is unused.
  bool Connect(CFilterPin* videoPin, CFilterPin* audioPin) override;
  // The writer's position: seconds of media written.
  bool GetPosition(double& seconds) override;
  // InsertScaler only.
  CFilterPin* PrepareVideo(CFilterPin* pin) override;
  // For an aspect ratio change, the pin through a new scaler at the profile's frame size.
  CFilterPin* InsertScaler(CFilterPin* pin) override;

 private:
  // The pin through a new "Video Scaler" at the profile's frame size with the set's aspect
  // ratios and scaling; the pin itself when the scaler cannot be made or refuses it.
  CFilterPin* ScaleToProfile(CFilterPin* pin);

  CWmAsfWriter* mAsfWriter = nullptr;  // the writer slot's wrapper
};
