#pragma once
// A catalogue's probes that list no compressor: the catalogue then holds only the records a test
// adds (and the video capture devices of the machine's probe, when asked for), and its
// construction probes nothing.
#include "mediaruntime/CCatalogueProbes.h"
#include "mediaruntime/CWindowsMediaSystem.h"

class CNoCompressorProbes final : public CCatalogueProbes {
 public:
  std::vector<std::unique_ptr<CVideoCompressor>> ProbeVideoCompressors() override { return {}; }
  std::vector<std::unique_ptr<CAudioCompressor>> ProbeAudioCompressors() override { return {}; }
};

// The Windows Media runtime's profiles, without the compressor lists a run does not need.
class StProfileCatalogue {
 public:
  StProfileCatalogue() : mCatalogue(mProbes) {}

 private:
  CNoCompressorProbes mProbes;
  CWindowsMediaSystem mCatalogue;
};
