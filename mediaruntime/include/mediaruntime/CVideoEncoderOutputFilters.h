#pragma once
// A video set with installed compressors chosen by their friendly names: the video and the audio
// compressor of the catalogue.
#include "mediaruntime/CVideoOutputFilters.h"

class CVideoEncoderOutputFilters : public CVideoPreviewOutputFilters {
 public:
  using CVideoPreviewOutputFilters::CVideoPreviewOutputFilters;

  // The catalogue's friendly names; before Create.
  void SetVideoCompressorName(const char* name) { mVideoCompressorName = name; }
  void SetAudioCompressorName(const char* name) { mAudioCompressorName = name; }

  // The video set's wrappers, then the video compressor for its name and, when the set has
  // audio, the audio compressor for its.
  bool CreateWrappers() override;
  // The compressor wrapper's answer once it exists; before, the catalogue's record of the name.
  bool IsDvCompressor() override;

 protected:
  CString mVideoCompressorName;
  CString mAudioCompressorName;
};
