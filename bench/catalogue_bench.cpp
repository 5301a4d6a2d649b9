// Start-up cost of the catalogue: the first start probes every installed compressor through its
// test graphs and writes "codecs.ini"; a later start reads what it can from the file. Each kind of
// start runs three times (the first kind in a fresh data folder each time), and the best wall and
// CPU times are printed as "catalogue: first start W s (cpu C s), cached start W s (cpu C s)".
#include <cstdio>
#include <filesystem>

#include "BenchRuns.h"
#include "com/Runtime.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "win32/Folders.h"

using namespace bench;

namespace {

// One start: a catalogue made and dropped again.
STimes Start() {
  STimes times;
  Measure([] {
    CDirectShowSystem system;
    return true;
  }, &times);
  return times;
}

}  // namespace

int main() {
  StBenchRegistry registry({LX_CODECS, LX_VIDEO_FILTERS});
  if (!registry.Registered() || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::fprintf(stderr, "catalogue: the codecs and video filter modules cannot be registered\n");
    return 1;
  }
  STimes first, cached;
  for (int run = 0; run < kRuns; ++run) {
    std::filesystem::remove(GetDataFolder() + "codecs.ini");
    first.KeepBest(Start());
    cached.KeepBest(Start());
  }
  CoUninitialize();
  std::printf("catalogue: first start %.2f s (cpu %.2f s), cached start %.2f s (cpu %.2f s)\n", first.wall, first.cpu,
              cached.wall, cached.cpu);
  return 0;
}
