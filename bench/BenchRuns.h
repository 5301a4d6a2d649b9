#pragma once
// What the benchmarks against the ffmpeg command share: runs of three taken in turn, the wall
// and CPU times of a program or of work in this process, what a program did with codecs (the
// counting library preloaded into it), and a graph without a clock that a benchmark builds and
// runs to its completion.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchGraphs.h"
#include "CodecCounts.h"
#include "dshow/ClassIds.h"
#include "dshow/Events.h"

extern char** environ;

namespace bench {

constexpr int kRuns = 3;

struct STimes {
  double wall = 1e9;
  double cpu = 1e9;
  double memory = 1e18;  // peak resident bytes, of a program run by Spawn
  double firstFrame = 1e9;  // seconds from the start until the first video frame entered an encoder
  void KeepBest(const STimes& other) {
    wall = std::min(wall, other.wall);
    cpu = std::min(cpu, other.cpu);
    memory = std::min(memory, other.memory);
    firstFrame = std::min(firstFrame, other.firstFrame);
  }
};

inline double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

inline double Cpu(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

inline long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The environment with the counting library preloaded, writing its counts into `file`.
inline std::vector<std::string> CountingEnvironment(const std::string& file) {
  std::vector<std::string> words;
  std::string preload = LX_BENCH_COUNTS_LIBRARY;
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "LD_PRELOAD=", 11) == 0)
      preload += std::string(" ") + (*entry + 11);
    else if (std::strncmp(*entry, "LX_BENCH_COUNTS=", 16) != 0)
      words.emplace_back(*entry);
  }
  words.push_back("LD_PRELOAD=" + preload);
  words.push_back(std::string(kCountsVariable) + "=" + file);
  return words;
}

// Runs a program; its CPU time and peak memory come from its own usage record. With `counts`, the
// counting library is preloaded into it and its counts are read back, and the time from the start
// until its first video frame entered an encoder is kept in `times`.
inline bool Spawn(std::vector<std::string> words, STimes* times, SCodecCounts* counts = nullptr) {
  char countsFile[] = "/tmp/lx-bench-counts-XXXXXX";
  const int countsDescriptor = counts ? mkstemp(countsFile) : -1;
  if (counts && countsDescriptor < 0) return false;
  if (countsDescriptor >= 0) close(countsDescriptor);
  std::vector<std::string> environment;
  if (counts) environment = CountingEnvironment(countsFile);
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const long long startNs = MonotonicNanoseconds();
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), counts ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  const bool ran = spawned == 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                   WEXITSTATUS(status) == 0;
  bool counted = !counts;
  if (counts) {
    if (FILE* file = std::fopen(countsFile, "r")) {
      counted = std::fscanf(file, "%ld %ld %ld %lld", &counts->opens, &counts->encoderOpens, &counts->threads,
                            &counts->firstVideoFrame) == 4;
      std::fclose(file);
    }
    unlink(countsFile);
  }
  if (!ran || !counted) return false;
  if (times) {
    times->wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times->cpu = Cpu(usage);
    times->memory = static_cast<double>(usage.ru_maxrss) * 1024;
    if (counts && counts->firstVideoFrame > 0) times->firstFrame = (counts->firstVideoFrame - startNs) / 1e9;
  }
  return true;
}

// Runs a program for what it writes on its standard output; false when it fails.
inline bool RunForOutput(std::vector<std::string> words, std::string* output) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int ends[2] = {-1, -1};
  if (pipe(ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  char buffer[4096];
  for (ssize_t got; spawned == 0 && (got = read(ends[0], buffer, sizeof buffer)) > 0;)
    output->append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  int status = 0;
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The wall and CPU time of `work` run in this process; false when it fails.
template <typename Work>
bool Measure(Work work, STimes* times) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  if (!work()) return false;
  times->wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  times->cpu = Cpu(after) - Cpu(before);
  return true;
}

// Writes the benchmarks' 60 s clip of `size` ("1280x720") at 25 frames a second: MPEG-4 at
// quantiser 4 and a 440 Hz tone in 128 Kbps MP3, in an AVI.
inline bool WriteClip(const std::string& path, const std::string& size) {
  return Spawn({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                "testsrc2=size=" + size + ":rate=25:duration=60", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=44100:duration=60", "-c:v", "mpeg4", "-vtag", "XVID", "-q:v", "4",
                "-c:a", "libmp3lame", "-b:a", "128k", path},
               nullptr);
}

// Runs `graph` (in this process) and `command` kRuns times each, taken in turn, and prints
// "<what>: wall R cpu R against ffmpeg" from the best of each (ours divided by ffmpeg's). The
// exit status: 0, or 1 when a run failed.
inline int Compare(const char* what, const std::function<bool()>& graph, const std::vector<std::string>& command) {
  STimes ours, theirs;
  for (int run = 0; run < kRuns; ++run) {
    STimes graphTimes, commandTimes;
    if (!Measure(graph, &graphTimes)) {
      std::fprintf(stderr, "%s: the graph failed\n", what);
      return 1;
    }
    if (!Spawn(command, &commandTimes)) {
      std::fprintf(stderr, "%s: ffmpeg failed\n", what);
      return 1;
    }
    ours.KeepBest(graphTimes);
    theirs.KeepBest(commandTimes);
    std::fprintf(stderr, "%s run %d: ours wall %.2f s cpu %.2f s, ffmpeg wall %.2f s cpu %.2f s\n", what, run + 1,
                 graphTimes.wall, graphTimes.cpu, commandTimes.wall, commandTimes.cpu);
  }
  std::printf("%s: wall %.2f cpu %.2f against ffmpeg\n", what, ours.wall / theirs.wall, ours.cpu / theirs.cpu);
  return 0;
}

// Runs `ours` and `theirs` (the ffmpeg command) kRuns times each, taken in turn, with the counting
// library preloaded, and prints "<what>: wall R cpu R memory R against ffmpeg" from the best of
// each (ours divided by ffmpeg's), then "start: first frame R against ffmpeg; codec opens N
// against M" from the best time to the first video frame in an encoder and the most codec opens
// of a run of each. The exit status: 0, or 1 when a run failed.
inline int CompareCommands(const char* what, const std::vector<std::string>& ours,
                           const std::vector<std::string>& theirs) {
  STimes best[2];
  long opens[2] = {0, 0};
  for (int run = 0; run < kRuns; ++run)
    for (int side = 0; side < 2; ++side) {
      STimes times;
      SCodecCounts counts;
      if (!Spawn(side == 0 ? ours : theirs, &times, &counts)) {
        std::fprintf(stderr, "%s: %s failed\n", what, side == 0 ? "our run" : "ffmpeg");
        return 1;
      }
      best[side].KeepBest(times);
      opens[side] = std::max(opens[side], counts.opens);
      std::fprintf(stderr, "%s run %d %s: wall %.2f s cpu %.2f s memory %.0f MB first frame %.3f s, %ld codec opens "
                   "(%ld encoders), %ld threads\n",
                   what, run + 1, side == 0 ? "ours" : "ffmpeg", times.wall, times.cpu, times.memory / 1e6,
                   times.firstFrame, counts.opens, counts.encoderOpens, counts.threads);
    }
  std::printf("%s: wall %.2f cpu %.2f memory %.2f against ffmpeg\n", what, best[0].wall / best[1].wall,
              best[0].cpu / best[1].cpu, best[0].memory / best[1].memory);
  std::printf("start: first frame %.2f against ffmpeg; codec opens %ld against %ld\n",
              best[0].firstFrame / best[1].firstFrame, opens[0], opens[1]);
  return 0;
}

// A graph without a clock, built by a derived class and run to its completion.
class CBenchGraph {
 public:
  CBenchGraph() {
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&mGraph));
    if (!mGraph) return;
    IMediaFilter* clock = Query<IMediaFilter>(mGraph, IID_IMediaFilter);
    clock->SetSyncSource(nullptr);
    clock->Release();
    mControl = Query<IMediaControl>(mGraph, IID_IMediaControl);
    mEvents = Query<IMediaEvent>(mGraph, IID_IMediaEvent);
  }
  CBenchGraph(const CBenchGraph&) = delete;
  CBenchGraph& operator=(const CBenchGraph&) = delete;
  virtual ~CBenchGraph() {
    if (mControl) mControl->Stop();
    for (IUnknown* object : {static_cast<IUnknown*>(mEvents), static_cast<IUnknown*>(mControl),
                             static_cast<IUnknown*>(mGraph)})
      if (object) object->Release();
  }

  // Runs to the completion; false when the graph could not be built or the run failed.
  bool Run() {
    if (!mReady || FAILED(mControl->Run())) return false;
    LONG code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    while (SUCCEEDED(mEvents->GetEvent(&code, &param1, &param2, 600000)) && code != EC_COMPLETE &&
           code != EC_ERRORABORT)
      mEvents->FreeEventParams(code, param1, param2);
    mControl->Stop();
    return code == EC_COMPLETE;
  }

 protected:
  // A filter by class id, added under `name`; the caller releases it.
  IBaseFilter* Add(REFCLSID clsid, LPCWSTR name) {
    IBaseFilter* filter = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    if (filter) mGraph->AddFilter(filter, name);
    return filter;
  }
  // Output `output` of `from` to the first free input of `to`.
  bool Connect(IBaseFilter* from, size_t output, IBaseFilter* to) {
    const std::vector<IPin*> outputs = Pins(from, PINDIR_OUTPUT);
    const std::vector<IPin*> inputs = Pins(to, PINDIR_INPUT);
    IPin* input = nullptr;
    for (IPin* candidate : inputs) {
      IPin* peer = nullptr;
      if (candidate->ConnectedTo(&peer) == S_OK) {
        peer->Release();
        continue;
      }
      input = candidate;
      break;
    }
    const bool connected = output < outputs.size() && input &&
                           SUCCEEDED(mGraph->ConnectDirect(outputs[output], input, nullptr));
    ReleaseAll(outputs);
    ReleaseAll(inputs);
    return connected;
  }

  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
  bool mReady = false;  // set by the derived class once built
};

}  // namespace bench
