#pragma once
// What the benchmarks against the ffmpeg command share: runs of three taken in turn, the wall
// and CPU times of a program or of work in this process, and a graph without a clock that a
// benchmark builds and runs to its completion.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchGraphs.h"
#include "dshow/ClassIds.h"
#include "dshow/Events.h"

extern char** environ;

namespace bench {

constexpr int kRuns = 3;

struct STimes {
  double wall = 1e9;
  double cpu = 1e9;
  double memory = 1e18;  // peak resident bytes, of a program run by Spawn
  void KeepBest(const STimes& other) {
    wall = std::min(wall, other.wall);
    cpu = std::min(cpu, other.cpu);
    memory = std::min(memory, other.memory);
  }
};

inline double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

inline double Cpu(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

// Runs a program; its CPU time and peak memory come from its own usage record.
inline bool Spawn(std::vector<std::string> words, STimes* times) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  if (times) {
    times->wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times->cpu = Cpu(usage);
    times->memory = static_cast<double>(usage.ru_maxrss) * 1024;
  }
  return true;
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
  }
  std::printf("%s: wall %.2f cpu %.2f against ffmpeg\n", what, ours.wall / theirs.wall, ours.cpu / theirs.cpu);
  return 0;
}

// Runs `ours` and `theirs` (the ffmpeg command) kRuns times each, taken in turn, and prints
// "<what>: wall R cpu R memory R against ffmpeg" from the best of each (ours divided by
// ffmpeg's). The exit status: 0, or 1 when a run failed.
inline int CompareCommands(const char* what, const std::vector<std::string>& ours,
                           const std::vector<std::string>& theirs) {
  STimes best[2];
  for (int run = 0; run < kRuns; ++run)
    for (int side = 0; side < 2; ++side) {
      STimes times;
      if (!Spawn(side == 0 ? ours : theirs, &times)) {
        std::fprintf(stderr, "%s: %s failed\n", what, side == 0 ? "our run" : "ffmpeg");
        return 1;
      }
      best[side].KeepBest(times);
    }
  std::printf("%s: wall %.2f cpu %.2f memory %.2f against ffmpeg\n", what, best[0].wall / best[1].wall,
              best[0].cpu / best[1].cpu, best[0].memory / best[1].memory);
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
