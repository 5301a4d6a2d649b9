// Decoding speed against the ffmpeg command: a 60 s 1280x720 MPEG-4 AVI with MP3 audio, decoded
// through a graph (file source, AVI splitter, the MPEG-4 and MP3 decoders, null renderers, no
// clock) and by `ffmpeg -i clip -f null -` with the same decoders, on the same machine. Each side
// runs three times, taken in turn; the best wall and CPU times of each give the ratios, printed as
// "decode: wall R cpu R against ffmpeg" (ours divided by ffmpeg's).
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchGraphs.h"
#include "dshow/ClassIds.h"
#include "dshow/Events.h"
#include "dshow/Graph.h"

extern char** environ;

namespace {

constexpr int kRuns = 3;

struct STimes {
  double wall = 1e9;
  double cpu = 1e9;
  void KeepBest(const STimes& other) {
    wall = std::min(wall, other.wall);
    cpu = std::min(cpu, other.cpu);
  }
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

double Cpu(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

// Runs a program; its CPU time comes from its own usage record.
bool Spawn(std::vector<std::string> words, STimes* times) {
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
  }
  return true;
}

// One decoding run through a graph built for it; false when it could not be built or failed.
class CDecodeGraph {
 public:
  explicit CDecodeGraph(const std::u16string& clip) {
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                     reinterpret_cast<void**>(&mGraph));
    if (!mGraph) return;
    IMediaFilter* clock = bench::Query<IMediaFilter>(mGraph, IID_IMediaFilter);
    clock->SetSyncSource(nullptr);
    clock->Release();
    IBaseFilter* source = nullptr;
    if (FAILED(mGraph->AddSourceFilter(clip.c_str(), u"File", &source))) return;
    IBaseFilter* splitter = Add(CLSID_AviSplitter, u"Splitter");
    mReady = splitter && Connect(source, 0, splitter) && Branch(splitter, 0, CLSID_XvidDecoder, u"Video") &&
             Branch(splitter, 1, CLSID_Mp3Decoder, u"Audio");
    source->Release();
    if (splitter) splitter->Release();
    mControl = bench::Query<IMediaControl>(mGraph, IID_IMediaControl);
    mEvents = bench::Query<IMediaEvent>(mGraph, IID_IMediaEvent);
  }
  CDecodeGraph(const CDecodeGraph&) = delete;
  CDecodeGraph& operator=(const CDecodeGraph&) = delete;
  ~CDecodeGraph() {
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

 private:
  IBaseFilter* Add(REFCLSID clsid, LPCWSTR name) {
    IBaseFilter* filter = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    if (filter) mGraph->AddFilter(filter, name);
    return filter;
  }
  bool Connect(IBaseFilter* from, size_t output, IBaseFilter* to) {
    const std::vector<IPin*> outputs = bench::Pins(from, PINDIR_OUTPUT);
    const std::vector<IPin*> inputs = bench::Pins(to, PINDIR_INPUT);
    const bool connected = output < outputs.size() && !inputs.empty() &&
                           SUCCEEDED(mGraph->ConnectDirect(outputs[output], inputs[0], nullptr));
    bench::ReleaseAll(outputs);
    bench::ReleaseAll(inputs);
    return connected;
  }
  // The splitter's pin through the decoder into a null renderer.
  bool Branch(IBaseFilter* splitter, size_t pin, REFCLSID decoder, const std::u16string& name) {
    IBaseFilter* filter = Add(decoder, (name + u" Decoder").c_str());
    IBaseFilter* renderer = Add(CLSID_NullRenderer, (name + u" Renderer").c_str());
    const bool built = filter && renderer && Connect(splitter, pin, filter) && Connect(filter, 0, renderer);
    if (filter) filter->Release();
    if (renderer) renderer->Release();
    return built;
  }

  IGraphBuilder* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
  bool mReady = false;
};

}  // namespace

int main() {
  const bench::StBenchRegistry folder({LX_FILE_SOURCE, LX_CODECS});
  if (!folder.Registered()) {
    std::fprintf(stderr, "decode_bench: cannot register the modules\n");
    return 1;
  }
  const std::string clip = folder.File("clip.avi");
  if (!Spawn({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=60",
              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=60", "-c:v", "mpeg4", "-vtag", "XVID",
              "-q:v", "4", "-c:a", "libmp3lame", "-b:a", "128k", clip},
             nullptr)) {
    std::fprintf(stderr, "decode_bench: ffmpeg could not write the clip\n");
    return 1;
  }
  const std::u16string wideClip(clip.begin(), clip.end());
  STimes ours, theirs;
  for (int run = 0; run < kRuns; ++run) {
    STimes graph, command;
    // As for the command, opening the file counts: the graph is built inside the time.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    if (!CDecodeGraph(wideClip).Run()) {
      std::fprintf(stderr, "decode_bench: the graph did not decode the clip\n");
      return 1;
    }
    graph.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    graph.cpu = Cpu(after) - Cpu(before);
    if (!Spawn({"ffmpeg", "-nostdin", "-v", "error", "-i", clip, "-f", "null", "-"}, &command)) {
      std::fprintf(stderr, "decode_bench: ffmpeg did not decode the clip\n");
      return 1;
    }
    ours.KeepBest(graph);
    theirs.KeepBest(command);
  }
  std::printf("decode: wall %.2f cpu %.2f against ffmpeg\n", ours.wall / theirs.wall, ours.cpu / theirs.cpu);
  return 0;
}
