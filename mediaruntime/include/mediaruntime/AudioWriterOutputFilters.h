#pragma once
// The audio writer sets by container: each adds its multiplexer and writer to the compressor and
// says where the progress is read.
#include "mediaruntime/CAudioEncoderOutputFilters.h"

// AVI: "Avi Mux" into the "File Writer"; the position is the multiplexer's.
class CAviAudioOutputFilters : public CAudioEncoderOutputFilters {
 public:
  using CAudioEncoderOutputFilters::CAudioEncoderOutputFilters;
  bool CreateWrappers() override;
  bool GetPosition(double& seconds) override;
};

// MP3: "Mp3 Mux" into the file sink "File Writer"; the position is the sink's pass time.
class CMp3OutputFilters : public CAudioEncoderOutputFilters {
 public:
  using CAudioEncoderOutputFilters::CAudioEncoderOutputFilters;
  bool CreateWrappers() override;
  bool GetPosition(double& seconds) override;
};

// Ogg: "Ogg Mux" into the file sink "File Writer"; the position is the sink's own.
class COggOutputFilters : public CAudioEncoderOutputFilters {
 public:
  using CAudioEncoderOutputFilters::CAudioEncoderOutputFilters;
  bool CreateWrappers() override;
  bool GetPosition(double& seconds) override;
};
