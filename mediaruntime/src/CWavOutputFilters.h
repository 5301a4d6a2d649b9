#pragma once
// The audio writer's WAV set: the compressor of the chosen name into "Wav Mux" into the file
// sink "File Writer". The platform's file sink, not the multiplexer, tells how much media has
// been written, so the position is the sink's pass time.
#include "mediaruntime/CAudioEncoderOutputFilters.h"

class CWavOutputFilters : public CAudioEncoderOutputFilters {
 public:
  using CAudioEncoderOutputFilters::CAudioEncoderOutputFilters;

  // The compressor, then "Wav Mux" and "File Writer".
  bool CreateWrappers() override;
  // Seconds of media in the file; false without a writer.
  bool GetPosition(double& seconds) override;
};
