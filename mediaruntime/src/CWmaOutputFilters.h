#pragma once
// The audio writer's Windows Media set: the audio straight into "WMV Writer", which compresses
// and writes it by the set's profile; no compressor and no multiplexer.
#include "mediaruntime/CAudioOutputFilters.h"

class CWmAsfWriter;

class CWmaOutputFilters : public CAudioOutputFilters {
 public:
  using CAudioOutputFilters::CAudioOutputFilters;

  // "WMV Writer" for an audio-only file by the set's profile.
  bool CreateWrappers() override;
  // The audio into the writer, through the ACM converter when refused directly; the result is
  // the audio's. The video pin goes to the preview when the preview is on.
  bool Connect(CFilterPin* videoPin, CFilterPin* audioPin) override;
  // The writer's position in seconds; false without a writer.
  bool GetPosition(double& seconds) override;

 private:
  CWmAsfWriter* GetWriter() const;
};
