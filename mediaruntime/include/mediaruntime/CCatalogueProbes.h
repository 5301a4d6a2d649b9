#pragma once
// What the catalogue lists the installed compressors and the video capture devices with: the
// probes of this machine (the compressor probes with their cache, the capture probe), each
// answering its records in the category's order. A catalogue made with other probes, a test's
// records for instance, runs none of the machine's.
#include <memory>
#include <vector>

#include "mediaruntime/CAudioCompressor.h"
#include "mediaruntime/CCaptureDevice.h"
#include "mediaruntime/CVideoCompressor.h"

class CCatalogueProbes {
 public:
  virtual ~CCatalogueProbes() = default;

  virtual std::vector<std::unique_ptr<CVideoCaptureDevice>> ProbeVideoCaptures();
  virtual std::vector<std::unique_ptr<CVideoCompressor>> ProbeVideoCompressors();
  virtual std::vector<std::unique_ptr<CAudioCompressor>> ProbeAudioCompressors();

  // The machine's probes.
  static CCatalogueProbes& Installed();
};
