#pragma once
// The QuickTime input set: the program's own movie source decodes the movie itself and delivers
// uncompressed video and PCM audio on its own pins; there is no splitter and no candidate
// decoder, so a stream the source does not decode is not delivered.
#include "mediaruntime/CAsfFileInputFilters.h"

class CQuickTimeFileInputFilters : public CAsfFileInputFilters {
 public:
  using CAsfFileInputFilters::CAsfFileInputFilters;

  void FillVideoCandidates(CVideoCandidates&, const GUID&, const GUID&, const GUID&) override {}
  void FillAudioCandidates(CAudioCandidates&, const GUID&, const GUID&, const GUID&) override {}

 protected:
  CFileSourceFilter* MakeSource() override;
};
