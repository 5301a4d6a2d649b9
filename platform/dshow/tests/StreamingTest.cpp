// Graphs of real filters on the base classes, from the test filter module registered by
// lx-regsvr and created by class id: they stream, complete, seek, stop, pause and fail.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "comtestsupport/GuidPrinter.h"
#include "dshow/UFilterRegistration.h"
#include "lxtestfilters/CountingNew.h"
#include "lxtestfilters/TestFilterGraph.h"
#include "testsupport/Deadlines.h"
#include "win32/Message.h"
#include "win32/Window.h"

namespace {

// The largest LONG, far more frames than a test waits for, so such a run ends only when it is
// stopped.
constexpr LONG kEndless = 0x7FFFFFFF;

class StreamingTest : public TestFilterGraph {
 protected:
  void SetUp() override { Register({LX_TEST_FILTERS}); }

  // Source, in-place transform and sink, connected pin to pin.
  void BuildDirectChain(LONG frames) {
    AddEnds(frames);
    const TComPtr<IBaseFilter> inPlace = Add(CLSID_LxTestInPlace, u"In-Place");
    // The local reference to the transform ends with this function; the graph holds its own from
    // when the filter was added.
    Chain({mSource.Get(), inPlace.Get(), mSink.Get()});
  }
  // Waits until the sink has had more samples than it had.
  void WaitForMoreThan(LONG samples) {
    // The counts are read anew on each poll. A failed assertion leaves only this helper, and the
    // calling test goes on.
    ASSERT_TRUE(WaitUntil([&] { return Counts().samples > samples; })) << "the samples stopped flowing";
  }
  void SeekTo(LONG frame) {
    LONGLONG position = frame * kLxTestFrameTime;
    ASSERT_EQ(mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
              S_OK);
  }
};

TEST_F(StreamingTest, TheModuleRegistersItsFiltersAndUnregistersThem) {
  const std::vector<SRegisteredFilter> filters = UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory);
  ASSERT_EQ(filters.size(), 6u);
  // Only one converter has a merit that lets Connect choose it. The tests of Connect below rest on
  // this, as a second candidate could change which filter is tried.
  for (const SRegisteredFilter& filter : filters)
    EXPECT_EQ(filter.data.merit, filter.clsid == CLSID_LxTestRecolour ? MERIT_NORMAL : MERIT_DO_NOT_USE)
        << GuidToString(filter.clsid);
  EXPECT_TRUE(CreateByClassId<IBaseFilter>(CLSID_LxTestRecolourUnused, IID_IBaseFilter)) << "made by class id all the same";

  ASSERT_EQ(Regsvr({"-u", LX_TEST_FILTERS}), 0);
  EXPECT_TRUE(UFilterRegistration::ReadCategory(CLSID_LegacyAmFilterCategory).empty());
  HRESULT result = S_OK;
  EXPECT_FALSE(CreateByClassId<IBaseFilter>(CLSID_LxTestFrameSource, IID_IBaseFilter, &result));
  EXPECT_EQ(result, REGDB_E_CLASSNOTREG) << "an unregistered class fails at once, though its module is loaded";
}

// Records the graph notifications a window of the core receives.
std::vector<LPARAM> sNotified;

// Runs on the thread that dispatches the messages, here the test's own, so the list needs no lock.
LRESULT NotifyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GRAPH_NOTIFY) sNotified.push_back(lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(StreamingTest, ADirectChainRunsToCompletionAndTellsTheWindow) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = NotifyProcedure;
  windowClass.lpszClassName = "StreamingNotify";
  RegisterClass(&windowClass);
  const HWND window =
      CreateWindowEx(0, "StreamingNotify", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  // The list outlives a single test run, so entries from a repeated run would spoil the
  // comparison.
  sNotified.clear();
  BuildDirectChain(100);
  ASSERT_EQ(mEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(window), WM_GRAPH_NOTIFY, 5), S_OK);

  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  DispatchPendingMessages();
  // The braces make a list holding the one value 5, not five elements. It is the number given to
  // SetNotifyWindow, handed back as lParam, and a second notification would fail the comparison.
  EXPECT_EQ(sNotified, std::vector<LPARAM>{5});
  const SLxSinkCounts counts = Counts();
  EXPECT_EQ(counts.samples, 100);
  EXPECT_EQ(counts.firstFrame, 0);
  EXPECT_EQ(counts.lastFrame, 99);
  EXPECT_EQ(counts.gaps, 0);
  EXPECT_EQ(counts.endsOfStream, 1);
  EXPECT_EQ(counts.subtype, MEDIASUBTYPE_YUY2);

  // The graph lets go of the window before it is destroyed, so nothing is posted to a dead handle.
  // The class can be unregistered only once its window is gone.
  mEvents->SetNotifyWindow(0, 0, 0);
  DestroyWindow(window);
  UnregisterClass("StreamingNotify", nullptr);
}

TEST_F(StreamingTest, ConnectPutsTheConverterBetweenAndTheRunCompletes) {
  AddEnds(50);
  // The source delivers YUY2, as the direct chain shows, so the pins cannot agree by themselves
  // and Connect has to look for a registered converter.
  mSinkCounts->SetAcceptedSubtype(MEDIASUBTYPE_UYVY);
  ASSERT_EQ(mGraph->Connect(Pin(mSource.Get(), PINDIR_OUTPUT), Pin(mSink.Get(), PINDIR_INPUT)), S_OK);
  TComPtr<IBaseFilter> converter;
  EXPECT_EQ(mGraph->FindFilterByName(u"Lustrex Test Recolour", converter.Receive()), S_OK);

  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  EXPECT_EQ(Counts().samples, 50);
  EXPECT_EQ(Counts().gaps, 0);
  EXPECT_EQ(Counts().subtype, MEDIASUBTYPE_UYVY);
}

TEST_F(StreamingTest, ConnectNeverTakesAFilterNotToBeUsed) {
  AddEnds(50);
  mSinkCounts->SetAcceptedSubtype(MEDIASUBTYPE_RGB24);
  // The counts belong to the module and keep growing, so only the difference across the Connect
  // call says anything.
  const LONG unused = Created(CLSID_LxTestRecolourUnused), tried = Created(CLSID_LxTestRecolour);
  EXPECT_EQ(mGraph->Connect(Pin(mSource.Get(), PINDIR_OUTPUT), Pin(mSink.Get(), PINDIR_INPUT)), VFW_E_CANNOT_CONNECT)
      << "only a filter of merit MERIT_DO_NOT_USE makes RGB24";
  EXPECT_EQ(Created(CLSID_LxTestRecolourUnused), unused) << "not even made to be tried";
  EXPECT_EQ(Created(CLSID_LxTestRecolour), tried + 1) << "the converter of normal merit was tried and taken out again";
  TComPtr<IBaseFilter> left;
  EXPECT_EQ(mGraph->FindFilterByName(u"Lustrex Test Recolour", left.Receive()), VFW_E_NOT_FOUND);
}

TEST_F(StreamingTest, ARunIsSoughtAndRunsAgain) {
  BuildDirectChain(100);
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  LONGLONG duration = 0;
  EXPECT_EQ(mSeeking->GetDuration(&duration), S_OK) << "through the transform to the source";
  EXPECT_EQ(duration, 100 * kLxTestFrameTime);

  // The graph is still in the running state after its completion, so the seek restarts it without
  // another Run. Frames 60 to 99 make the 40 samples below, which also shows that the sink counts
  // afresh after the restart.
  SeekTo(60);
  EXPECT_EQ(NextEvent(), EC_COMPLETE) << "the run goes on from the new position";
  const SLxSinkCounts counts = Counts();
  EXPECT_EQ(counts.firstFrame, 60);
  EXPECT_EQ(counts.samples, 40);
  EXPECT_EQ(counts.gaps, 0);
  // No filter state has the value -1, so a call that wrote nothing could not pass for a running
  // graph.
  OAFilterState state = -1;
  mControl->GetState(0, &state);
  EXPECT_EQ(state, State_Running);
}

TEST_F(StreamingTest, StoppingWhileSamplesFlowLosesNoLaterEnd) {
  BuildDirectChain(kEndless);
  // Each round stops the graph while the source is in the middle of delivering, the moment at
  // which a leftover sample or flag could survive into the next run.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(mControl->Run(), S_OK);
    WaitForMoreThan(50);
    ASSERT_EQ(mControl->Stop(), S_OK) << "round " << round;
  }
  mSourceSettings->SetFrameCount(200);
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE) << "the stops left nothing behind that holds up the next end";
  // Exactly 200, although more than 50 samples passed in each earlier round: the counts start over
  // with every run from stopped.
  EXPECT_EQ(Counts().samples, 200);
  EXPECT_EQ(Counts().gaps, 0);
}

TEST_F(StreamingTest, PausedAndResumed) {
  BuildDirectChain(kEndless);
  ASSERT_EQ(mControl->Run(), S_OK);
  WaitForMoreThan(20);
  ASSERT_EQ(mControl->Pause(), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  // The count is taken after the second Run, so samples delivered before the pause cannot satisfy
  // the wait.
  WaitForMoreThan(Counts().samples);
  ASSERT_EQ(mControl->Stop(), S_OK);

  mSourceSettings->SetFrameCount(30);
  // Pausing from stopped starts the source's delivery, so all 30 frames and the end of stream
  // reach the sink before Run. The graph has to hold the completion back until it is running.
  ASSERT_EQ(mControl->Pause(), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return Counts().endsOfStream > 0; }));
  ASSERT_EQ(Counts().endsOfStream, 1) << "a source delivers while paused";
  LONG code = 0;
  LONG_PTR param1 = 0, param2 = 0;
  // With a timeout of 0, E_ABORT just means that the queue is empty.
  EXPECT_EQ(mEvents->GetEvent(&code, &param1, &param2, 0), E_ABORT) << "no completion while paused";
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(NextEvent(), EC_COMPLETE);
  EXPECT_EQ(Counts().samples, 30);
}

TEST_F(StreamingTest, AStreamingErrorReachesTheQueueAndTheRunDoesNotComplete) {
  BuildDirectChain(100);
  mSourceSettings->SetFailure(10, E_UNEXPECTED);
  ASSERT_EQ(mControl->Run(), S_OK);
  LONG_PTR failure = 0;
  LONG code = 0;
  // A code of 0 ends the loop as well, so an abort that never comes fails at the assertion below
  // and does not loop forever.
  while ((code = NextEvent(&failure)) != EC_ERRORABORT && code != 0) {
    EXPECT_NE(code, EC_COMPLETE) << "a failed stream read as a finished one";
  }
  ASSERT_EQ(code, EC_ERRORABORT);
  EXPECT_EQ(failure, E_UNEXPECTED);
  // The failure is set at 10, so frames 0 to 9 arrive and nothing after them.
  EXPECT_EQ(Counts().samples, 10);
  ASSERT_TRUE(WaitUntil([&] { return Counts().endsOfStream > 0; }));
  EXPECT_EQ(Counts().endsOfStream, 1) << "the end of stream still reaches the sink";
  LONG_PTR first = 0, second = 0;
  // Waits 50 milliseconds, not 0, because a wrong completion would be raised from the streaming
  // side and could arrive a little after the end of stream.
  EXPECT_EQ(mEvents->GetEvent(&code, &first, &second, 50), E_ABORT) << "no completion after the abort";
}

// The module is loaded by the creations themselves, all released at once: copies of it would each
// count only their own objects.
TEST_F(StreamingTest, ThreadsCreatingAtOnceShareOneModule) {
  constexpr int kThreads = 8;
  // Sized before the threads start, so each one writes only its own element and no lock is needed.
  // The results are read after the joins.
  std::vector<TComPtr<ILxTestCountingSink>> sinks(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // No thread goes on until all eight have arrived, which makes the first creations overlap as
      // closely as possible.
      start.arrive_and_wait();
      sinks[i] = CreateByClassId<ILxTestCountingSink>(CLSID_LxTestCountingSink, IID_ILxTestCountingSink);
    });
  for (std::thread& thread : threads) thread.join();
  ASSERT_TRUE(sinks[0]);
  LONG shared = 0, created = 0;
  sinks[0]->GetModuleObjects(&shared);
  sinks[0]->GetCreated(CLSID_LxTestCountingSink, &created);
  // Eight sinks with one pin each make at least 16 objects. The comparison is not exact because
  // the module may hold others besides.
  EXPECT_GE(shared, 2 * kThreads) << "every sink and its pin count in the same module";
  EXPECT_GE(created, kThreads);
  for (int i = 1; i < kThreads; ++i) {
    ASSERT_TRUE(sinks[i]) << "thread " << i;
    LONG objects = 0, made = 0;
    sinks[i]->GetModuleObjects(&objects);
    sinks[i]->GetCreated(CLSID_LxTestCountingSink, &made);
    EXPECT_EQ(objects, shared) << "thread " << i;
    EXPECT_EQ(made, created) << "thread " << i;
  }
}

TEST_F(StreamingTest, ARendererThatIsTheClockIsFreedWithItsGraph) {
  AddEnds(5);
  LONG before = 0;
  // Source and sink are already counted here. The fixture's own pointer keeps the sink alive after
  // the graph has gone, so the module can still be asked.
  mSinkCounts->GetModuleObjects(&before);
  {
    const TComPtr<IBaseFilter> renderer = Add(CLSID_LxTestClockRenderer, u"Clock Renderer");
    ASSERT_EQ(mGraph->ConnectDirect(Pin(mSource.Get(), PINDIR_OUTPUT), Pin(renderer.Get(), PINDIR_INPUT), nullptr), S_OK);
    const TComPtr<IReferenceClock> clock = QueryAs<IReferenceClock>(renderer.Get(), IID_IReferenceClock);
    ASSERT_TRUE(clock);
    // The graph hands its clock to its filters, so the renderer is given its own clock. A counted
    // reference to itself would keep it alive for good, which the final count would show.
    ASSERT_EQ(QueryAs<IMediaFilter>(mGraph.Get(), IID_IMediaFilter)->SetSyncSource(clock.Get()), S_OK);
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_EQ(NextEvent(), EC_COMPLETE);
    LONG presented = 0;
    QueryAs<ILxTestClockRenderer>(renderer.Get(), IID_ILxTestClockRenderer)->GetPresented(&presented);
    // The scope ends here so that the test's own references to the renderer and its clock are gone
    // before the objects are counted.
    EXPECT_EQ(presented, 5) << "every frame presented on the renderer's own clock";
  }
  mControl->Stop();
  // Every interface obtained from the graph holds a reference to it, so all of them must go before
  // clearing mGraph can destroy it. The stop comes first, while the graph can still be controlled.
  mControl = nullptr;
  mEvents = nullptr;
  mSeeking = nullptr;
  mGraph = nullptr;
  LONG after = 0;
  mSinkCounts->GetModuleObjects(&after);
  EXPECT_EQ(after, before) << "the renderer, its pin, clock and position pass-through went with the graph";
}

class SamplePathTest : public StreamingTest {
 protected:
  // The allocations of one run of a fresh direct chain, from Run to its completion.
  std::uint64_t AllocationsOfARun(LONG frames) {
    NewGraph();
    BuildDirectChain(frames);
    // Taken after the graph is built, so making and connecting the filters does not count.
    const std::uint64_t before = AllocationCount();
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    const std::uint64_t allocations = AllocationCount() - before;
    EXPECT_EQ(Counts().samples, frames);
    mControl->Stop();
    return allocations;
  }
};

// The count is the whole process's: besides the sample path, the graph's own threads may allocate a
// few times per run whatever its length. So 4900 more samples may cost at most 16 allocations more,
// fewer than one per 300 samples.
constexpr std::uint64_t kMoreAllocationsAllowed = 16;

TEST_F(SamplePathTest, AllocatesNothingPerSample) {
  AllocationsOfARun(10);  // what the process makes once, on its first run
  const std::uint64_t few = AllocationsOfARun(100);
  const std::uint64_t many = AllocationsOfARun(5000);
  // Guards the comparison below: a counter that saw nothing would give 0 for both runs and pass
  // it.
  EXPECT_GT(few, 0u) << "the count sees the run's own setting up";
  // A single allocation per sample would add 4900, far above the 16 allowed. The unsigned
  // difference in the message is worked out only on failure, when many is the larger, so it cannot
  // wrap.
  EXPECT_LE(many, few + kMoreAllocationsAllowed) << "4900 more samples, " << many - few << " allocations more";
}

}  // namespace
