#pragma once
// An audio writer set with an installed audio compressor chosen by its friendly name.
#include "mediaruntime/CAudioOutputFilters.h"

class CAudioEncoderOutputFilters : public CAudioOutputFilters {
 public:
  using CAudioOutputFilters::CAudioOutputFilters;

  // The catalogue's friendly name of the compressor; before Create.
  void SetCompressorName(const char* name) { mCompressorName = name; }

  // Makes the compressor wrapper for the name.
  bool CreateWrappers() override;

 protected:
  CString mCompressorName;
};
