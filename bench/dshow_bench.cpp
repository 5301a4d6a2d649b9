// Samples per second through a filter graph: the test filter module's frame source, its
// transform to another media type and its counting sink, without a clock, so the graph runs as
// fast as the filters go. Each iteration is one run of 100,000 small samples from the first frame
// to the graph's completion event. The module is registered into a temporary registry first.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchGraphs.h"
#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "dshow/Seeking.h"
#include "lxtestfilters/TestFilters.h"

namespace {

// The source is told to send this many, each run's result is checked against it and the rate is
// computed from it. At 64 bytes each, a run carries 6.4 MB of sample data.
constexpr LONG kSamples = 100000;
constexpr LONG kSampleBytes = 64;

// source -> transform -> sink, built once; each run starts again from the first frame.
class CChain {
 public:
  // A failed step leaves mReady false and may leave the interface pointers null, so Ready() has to
  // be checked before Run() or Stop().
  CChain() {
    CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, reinterpret_cast<void**>(&mGraph));
    if (!mGraph) return;
    IMediaFilter* clock = bench::Query<IMediaFilter>(mGraph, IID_IMediaFilter);
    clock->SetSyncSource(nullptr);
    clock->Release();
    mSource = Add(CLSID_LxTestFrameSource, u"Source");
    IBaseFilter* transform = Add(CLSID_LxTestRecolour, u"Transform");
    mSink = Add(CLSID_LxTestCountingSink, u"Sink");
    if (!mSource || !transform || !mSink) return;
    ILxTestFrameSource* source = bench::Query<ILxTestFrameSource>(mSource, IID_ILxTestFrameSource);
    source->SetFrameCount(kSamples);
    source->SetSampleSize(kSampleBytes);
    source->Release();
    mReady = Connect(mSource, transform) && Connect(transform, mSink);
    // The graph took its own reference in AddFilter, so the transform lives on; the source and
    // sink references are kept for the destructor.
    transform->Release();
    mControl = bench::Query<IMediaControl>(mGraph, IID_IMediaControl);
    mEvents = bench::Query<IMediaEvent>(mGraph, IID_IMediaEvent);
    mSeeking = bench::Query<IMediaSeeking>(mGraph, IID_IMediaSeeking);
    mCounts = bench::Query<ILxTestCountingSink>(mSink, IID_ILxTestCountingSink);
  }
  CChain(const CChain&) = delete;
  CChain& operator=(const CChain&) = delete;
  ~CChain() {
    // The graph goes last, after the interfaces and filters obtained through it. Nothing here
    // stops it, so a Run() is to be followed by Stop() before destruction.
    for (IUnknown* object : {static_cast<IUnknown*>(mCounts), static_cast<IUnknown*>(mSeeking),
                             static_cast<IUnknown*>(mEvents), static_cast<IUnknown*>(mControl),
                             static_cast<IUnknown*>(mSink), static_cast<IUnknown*>(mSource),
                             static_cast<IUnknown*>(mGraph)})
      if (object) object->Release();
  }

  bool Ready() const { return mReady; }

  // One run from the first frame to the completion; the samples the sink received.
  LONG Run() {
    LONGLONG start = 0;
    // Rewinds to time 0 for every iteration and leaves the stop position as it is.
    mSeeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    mControl->Run();
    LONG code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    // Waits without a time limit, freeing the parameters of each event that comes before the
    // completion.
    while (SUCCEEDED(mEvents->GetEvent(&code, &param1, &param2, -1)) && code != EC_COMPLETE)
      mEvents->FreeEventParams(code, param1, param2);
    SLxSinkCounts counts{};
    // Read before the graph is stopped. The caller expects exactly kSamples every time, so the
    // sink's count has to start afresh with each run.
    mCounts->GetCounts(&counts);
    return counts.samples;
  }
  // Kept apart from Run() so that the caller can leave stopping out of the measured time.
  void Stop() { mControl->Stop(); }

 private:
  IBaseFilter* Add(REFCLSID clsid, LPCWSTR name) {
    IBaseFilter* filter = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    if (filter) mGraph->AddFilter(filter, name);
    return filter;
  }
  // Joins the first output to the first input with no filter put between them; false when either
  // side has no such pin or the pins refuse.
  bool Connect(IBaseFilter* from, IBaseFilter* to) {
    const std::vector<IPin*> outputs = bench::Pins(from, PINDIR_OUTPUT);
    const std::vector<IPin*> inputs = bench::Pins(to, PINDIR_INPUT);
    const bool connected = !outputs.empty() && !inputs.empty() &&
                           SUCCEEDED(mGraph->ConnectDirect(outputs[0], inputs[0], nullptr));
    bench::ReleaseAll(outputs);
    bench::ReleaseAll(inputs);
    return connected;
  }

  IGraphBuilder* mGraph = nullptr;
  IBaseFilter* mSource = nullptr;
  IBaseFilter* mSink = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEvent* mEvents = nullptr;
  IMediaSeeking* mSeeking = nullptr;
  ILxTestCountingSink* mCounts = nullptr;
  bool mReady = false;
};

void BM_SourceTransformSink(benchmark::State& state) {
  CChain chain;
  if (!chain.Ready()) {
    state.SkipWithError("the graph could not be built");
    return;
  }
  for (auto _ : state) {
    const LONG received = chain.Run();
    state.PauseTiming();
    chain.Stop();
    state.ResumeTiming();
    // The rate below assumes full runs, so a short one would inflate it.
    if (received != kSamples) {
      state.SkipWithError("the sink did not receive every sample");
      return;
    }
  }
  // The total is divided by the elapsed time: 10 iterations in 0.5 s give 1,000,000 / 0.5 =
  // 2,000,000 samples a second.
  state.counters["samples/s"] = benchmark::Counter(static_cast<double>(kSamples) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
// Wall time is used because this thread spends the run waiting in GetEvent, where its own CPU time
// would say little.
BENCHMARK(BM_SourceTransformSink)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Has to outlive the benchmarks: its destructor deletes the registry folder in which the chain's
  // class ids are looked up.
  const bench::StBenchRegistry registration({LX_TEST_FILTERS});
  if (!registration.Registered()) {
    std::fprintf(stderr, "dshow_bench: cannot register %s\n", LX_TEST_FILTERS);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
