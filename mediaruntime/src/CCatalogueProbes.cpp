/*
 * Runs a test administrator for one kind of device or codec on each call and hands its results
 * over to the caller.
 */
#include "mediaruntime/CCatalogueProbes.h"

#include "mediaruntime/CAudioCompressorTestAdministrator.h"
#include "mediaruntime/CVideoCaptureTestAdministrator.h"
#include "mediaruntime/CVideoCompressorTestAdministrator.h"

namespace {

template <typename Probe>
auto RunProbe() {
  Probe probe;
  // The probe dies with this function, so its results are moved out after Run.
  probe.Run();
  return probe.TakeResults();
}

}  // namespace

std::vector<std::unique_ptr<CVideoCaptureDevice>> CCatalogueProbes::ProbeVideoCaptures() {
  return RunProbe<CVideoCaptureTestAdministrator>();
}

std::vector<std::unique_ptr<CVideoCompressor>> CCatalogueProbes::ProbeVideoCompressors() {
  return RunProbe<CVideoCompressorTestAdministrator>();
}

std::vector<std::unique_ptr<CAudioCompressor>> CCatalogueProbes::ProbeAudioCompressors() {
  return RunProbe<CAudioCompressorTestAdministrator>();
}

CCatalogueProbes& CCatalogueProbes::Installed() {
  // The one shared instance is built on the first call.
  static CCatalogueProbes probes;
  return probes;
}
