#pragma once
// The AVI video writer set: the compressors into "Avi Mux" into the "File Writer".
#include "mediaruntime/CVideoEncoderOutputFilters.h"

class CAviVideoOutputFilters : public CVideoEncoderOutputFilters {
 public:
  using CVideoEncoderOutputFilters::CVideoEncoderOutputFilters;

  bool CreateWrappers() override;
  // The multiplexer's position: seconds of media written.
  bool GetPosition(double& seconds) override;
};
