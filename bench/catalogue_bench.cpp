// Start-up cost of the catalogue: the first start probes every installed compressor through its
// test graphs and writes "codecs.ini"; a later start reads what it can from the file. Each kind of
// start runs three times (the first kind in a fresh data folder each time), and the best wall and
// CPU times are printed as "catalogue: first start W s (cpu C s), cached start W s (cpu C s)", and
// the most encoder opens of a cached start (the counting library is linked in) as "catalogue:
// cached start opens N encoders".
#include <cstdio>
#include <filesystem>

#include "BenchRuns.h"
#include "CodecCounts.h"
#include "com/Runtime.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "win32/Folders.h"

using namespace bench;

namespace {

// One start: a catalogue made and dropped again; the encoders it opened in `encoderOpens`.
STimes Start(long* encoderOpens) {
  STimes times;
  ResetBenchCounts();
  Measure([] {
    CDirectShowSystem system;
    return true;
  }, &times);
  *encoderOpens = BenchCounts().encoderOpens;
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
  long cachedOpens = 0;
  for (int run = 0; run < kRuns; ++run) {
    std::filesystem::remove(GetDataFolder() + "codecs.ini");
    long opens = 0;
    first.KeepBest(Start(&opens));
    cached.KeepBest(Start(&opens));
    cachedOpens = std::max(cachedOpens, opens);
  }
  CoUninitialize();
  std::printf("catalogue: first start %.2f s (cpu %.2f s), cached start %.2f s (cpu %.2f s)\n", first.wall, first.cpu,
              cached.wall, cached.cpu);
  std::printf("catalogue: cached start opens %ld encoders\n", cachedOpens);
  return 0;
}
