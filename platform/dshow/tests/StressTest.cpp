// A seeded storm of runs, pauses, stops, seeks and flushes over a graph of two streams: a
// splitter-like source whose one reading thread feeds both streams through output queues, a
// fully interleaving mux, and a renderer that is the graph's clock. Every run that is let finish
// must complete with every frame of both streams from its start, each stream's frames in order,
// and no step may abort the graph or hang. LX_STRESS_SEED and LX_STRESS_OPERATIONS choose the storm (`make tsan` runs a long one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "dshowtests/ModuleGraphTest.h"
#include "lxtestfilters/TestFilters.h"
#include "testsupport/Deadlines.h"

namespace {

constexpr LONG kPackets = 120;
constexpr REFERENCE_TIME kFrameTime = kUnitsPerSecond / 1000;

DWORD Setting(const char* name, DWORD fallback) {
  const char* value = std::getenv(name);
  return value ? static_cast<DWORD>(std::strtoul(value, nullptr, 10)) : fallback;
}

class StressTest : public ModuleGraphTest {
 protected:
  void SetUp() override {
    // The renderer is the graph's clock.
    ASSERT_EQ(Regsvr({LX_TEST_FILTERS}), 0);
    NewGraphKeepingClock();
    const TComPtr<IBaseFilter> splitter = Add(CLSID_LxTestTwoStreamSplitter, u"Splitter");
    const TComPtr<IBaseFilter> mux = Add(CLSID_LxTestInterleavingMux, u"Mux");
    const TComPtr<IBaseFilter> renderer = Add(CLSID_LxTestClockRenderer, u"Renderer");
    ASSERT_TRUE(splitter && mux && renderer);
    ASSERT_EQ(QueryAs<ILxTestTwoStreamSplitter>(splitter.Get(), IID_ILxTestTwoStreamSplitter)
                  ->SetStreams(kPackets, kFrameTime, Setting("LX_STRESS_SEED", 20261227)),
              S_OK);
    const auto outputs = UPins::List(splitter.Get(), PINDIR_OUTPUT);
    const auto inputs = UPins::List(mux.Get(), PINDIR_INPUT);
    ASSERT_EQ(outputs.size(), 2u);
    ASSERT_EQ(inputs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
      ASSERT_EQ(mGraph->ConnectDirect(outputs[i].Get(), inputs[i].Get(), nullptr), S_OK);
    ASSERT_EQ(Connect(mux.Get(), renderer.Get()), S_OK);
    mSplitterSeeking = QueryAs<IMediaSeeking>(outputs[1].Get(), IID_IMediaSeeking);
    mPresented = QueryAs<ILxTestClockRenderer>(renderer.Get(), IID_ILxTestClockRenderer);
    mMux = QueryAs<ILxTestInterleavingMux>(mux.Get(), IID_ILxTestInterleavingMux);
    ASSERT_TRUE(mSplitterSeeking && mPresented && mMux);
  }
  // Takes every queued event; an abort fails the test. Whether a completion came.
  bool DrainEvents() {
    bool completed = false;
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    while (SUCCEEDED(mEvents->GetEvent(&code, &first, &second, 0))) {
      mEvents->FreeEventParams(code, first, second);
      EXPECT_NE(code, EC_ERRORABORT) << "aborted with " << std::hex << first;
      completed = completed || code == EC_COMPLETE;
    }
    return completed;
  }
  // From stopped to the end: the frames presented.
  LONG FullRun() {
    EXPECT_EQ(mControl->Stop(), S_OK);
    DrainEvents();
    EXPECT_TRUE(SUCCEEDED(mControl->Run()));
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    for (;;) {
      if (FAILED(mEvents->GetEvent(&code, &first, &second, kTestWaitMilliseconds))) {
        ADD_FAILURE() << "a run did not complete";
        return -1;
      }
      mEvents->FreeEventParams(code, first, second);
      EXPECT_NE(code, EC_ERRORABORT) << "aborted with " << std::hex << first;
      if (code == EC_COMPLETE || code == EC_ERRORABORT) break;
    }
    LONG presented = 0;
    mPresented->GetPresented(&presented);
    EXPECT_EQ(mControl->Stop(), S_OK);
    return presented;
  }
  void SeekTo(IMediaSeeking* seeking, LONG packet) {
    LONGLONG position = packet * kFrameTime;
    EXPECT_EQ(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
              S_OK);
  }
  void SettlePaused() {
    OAFilterState state = State_Stopped;
    EXPECT_EQ(mControl->GetState(kTestWaitMilliseconds, &state), S_OK) << "the pause never cued";
  }

  TComPtr<IMediaSeeking> mSplitterSeeking;
  TComPtr<ILxTestClockRenderer> mPresented;
  TComPtr<ILxTestInterleavingMux> mMux;
};

TEST_F(StressTest, TwoQueuedStreamsIntoAnInterleavingMuxSurviveASeededStorm) {
  const DWORD seed = Setting("LX_STRESS_SEED", 20261227);
  const DWORD operations = Setting("LX_STRESS_OPERATIONS", 60);
  std::mt19937 random(seed);
  LONG start = 0;
  int fullRuns = 0;
  long frames = 0;
  for (DWORD operation = 0; operation < operations && !HasFailure(); ++operation) {
    switch (random() % 7) {
      case 0:
      case 1: {
        const LONG presented = FullRun();
        EXPECT_EQ(presented, 2 * (kPackets - start)) << "operation " << operation << " from packet " << start;
        ++fullRuns;
        frames += presented;
        break;
      }
      case 2:
        EXPECT_TRUE(SUCCEEDED(mControl->Pause()));
        SettlePaused();
        break;
      case 3:
        EXPECT_TRUE(SUCCEEDED(mControl->Run()));
        break;
      case 4:
        EXPECT_EQ(mControl->Stop(), S_OK);
        break;
      case 5:
        // Through the graph: it stops, seeks the renderer (and so the mux and the splitter) and
        // returns to the state before.
        start = static_cast<LONG>(random() % kPackets);
        SeekTo(mSeeking.Get(), start);
        break;
      case 6:
        // Straight at the splitter, whatever the state: a flush of both streams while active.
        start = static_cast<LONG>(random() % kPackets);
        SeekTo(mSplitterSeeking.Get(), start);
        break;
    }
    DrainEvents();
  }
  const LONG last = FullRun();
  EXPECT_EQ(last, 2 * (kPackets - start)) << "the last run, from packet " << start;
  LONG outOfOrder = -1;
  mMux->GetOutOfOrder(&outOfOrder);
  EXPECT_EQ(outOfOrder, 0) << "a stream lost or reordered samples between its segment's start and end";
  RecordProperty("seed", static_cast<int>(seed));
  RecordProperty("fullRuns", fullRuns + 1);
  RecordProperty("frames", static_cast<int>(frames + last));
  std::printf("stress: seed %u, %u operations, %d full runs, %ld frames\n", seed, operations, fullRuns + 1,
              frames + last);
}

}  // namespace
