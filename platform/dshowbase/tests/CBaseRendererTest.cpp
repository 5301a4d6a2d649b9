/*
 * Drives a test renderer through pause, run, flush, stop and end of stream, with a push filter
 * upstream, a fake graph that collects events and a clock moved by hand. A call that is expected
 * to block runs on a thread of its own, while the test body moves the clock or changes the state
 * and then looks at the call's future, the presented samples and the graph's events. The fixture
 * keeps those futures, so that its teardown can stop the filters first and then wait for the
 * threads. Tests without a clock push from the test thread, because nothing holds their samples
 * back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "TestFilters.h"
#include "comtestsupport/GuidPrinter.h"
#include "testsupport/Deadlines.h"

namespace {

// push -> test renderer in a fake graph, with a clock the test sets.
class CBaseRendererTest : public ::testing::Test {
 protected:
  CBaseRendererTest() : mPush(new CPushFilter), mRenderer(new CTestRenderer), mClock(new CTestClock) {
    mPush->Pin().offered = {mType};
    mPush->Pin().buffers = 1;  // a sample the renderer kept would block the next push
    mRenderer->JoinFilterGraph(&mGraph, u"Renderer");
  }
  // Stopping comes first because it lets go of calls still blocked in the renderer; waiting for
  // the futures before that could hang. The pins are taken apart after the waits, since the
  // pushing threads use both filters until their calls return.
  ~CBaseRendererTest() override {
    mRenderer->Stop();
    mPush->Stop();
    for (auto& pushed : mPushes) pushed.wait();
    DisconnectPins(&mPush->Pin(), mRenderer->Pin());
    mRenderer->SetSyncSource(nullptr);
    mRenderer->JoinFilterGraph(nullptr, nullptr);
  }

  IReferenceClock* Clock() { return mClock.get(); }
  void Connect() { ASSERT_EQ(ConnectPins(&mPush->Pin(), mRenderer->Pin()), S_OK); }
  // Paused with the clock at 0, as a graph leaves a renderer before it runs.
  void Pause() {
    mRenderer->SetSyncSource(Clock());
    Connect();
    EXPECT_EQ(mRenderer->Pause(), S_FALSE) << "not cued without a sample";
    ASSERT_EQ(mPush->Pause(), S_OK);
  }
  // Pushes on a thread of its own: Receive blocks until the sample is presented.
  std::shared_future<HRESULT> PushAsync(BYTE value, REFERENCE_TIME start, REFERENCE_TIME stop) {
    // The arguments are captured by value because the lambda runs after this method has returned.
    // With std::launch::async the push starts right away; a deferred one would start at the first
    // get or wait, and wait_for would report deferred instead of ready.
    auto pushed = std::async(std::launch::async, [=, this] { return mPush->Pin().Push({value}, Times(start, stop)); }).share();
    // A shared future lets the test read the result while the teardown waits on the same call.
    mPushes.push_back(pushed);
    return pushed;
  }
  std::shared_future<HRESULT> EndOfStreamAsync() {
    auto ended = std::async(std::launch::async, [this] { return mRenderer->Pin()->EndOfStream(); }).share();
    mPushes.push_back(ended);
    return ended;
  }
  // Waits up to the test deadline and leaves the result in place, so get can follow. False means
  // that the call was still blocked when the deadline passed.
  static bool Returned(const std::shared_future<HRESULT>& call) {
    return call.wait_for(kTestDeadline) == std::future_status::ready;
  }
  // A timeout of 0 asks for the state as it is now, while INFINITE waits until the pause is
  // complete. The state is compared in both cases: an intermediate pause already reports
  // State_Paused and differs in the result code alone.
  HRESULT State(DWORD timeout, FILTER_STATE expected = State_Paused) {
    FILTER_STATE state = State_Stopped;
    const HRESULT hr = mRenderer->GetState(timeout, &state);
    EXPECT_EQ(state, expected);
    return hr;
  }
  size_t PresentedCount() { return mRenderer->Presented().size(); }
  int Completions() {
    int completions = 0;
    for (const CFakeGraph::Event& event : mGraph.Events()) completions += event.code == EC_COMPLETE;
    return completions;
  }

  const CMediaType mType = VideoType(MEDIASUBTYPE_RGB8);
  // Declared before the filters, so it is destroyed after them.
  CFakeGraph mGraph;
  Held<CPushFilter> mPush;
  Held<CTestRenderer> mRenderer;
  Held<CTestClock> mClock;
  std::vector<std::shared_future<HRESULT>> mPushes;
};

TEST_F(CBaseRendererTest, APauseIsCuedByItsFirstSampleWhichIsPresentedWhenTheGraphRuns) {
  Pause();
  EXPECT_EQ(State(0), VFW_S_STATE_INTERMEDIATE);
  const auto pushed = PushAsync(1, 0, 100);
  // This wait also synchronises the test with the pushing thread: once it returns, the sample has
  // reached the renderer and no sleep is needed.
  EXPECT_EQ(State(INFINITE), S_OK) << "the sample completes the pause";
  EXPECT_EQ(mRenderer->firstSamples.load(), 1);
  EXPECT_EQ(PresentedCount(), 0u) << "nothing is presented while paused";
  // With the run starting at 5000 and the sample at stream time 0, the sample is due at 5000 + 0,
  // which the clock already shows. Run alone must therefore let it go.
  mClock->Set(5000);
  ASSERT_EQ(mRenderer->Run(5000), S_OK);
  ASSERT_TRUE(Returned(pushed));
  EXPECT_EQ(pushed.get(), S_OK);
  ASSERT_EQ(PresentedCount(), 1u);
  EXPECT_GE(mRenderer->Presented()[0].clockTime, 5000);
}

TEST_F(CBaseRendererTest, EachSampleWaitsForItsTimeOnTheClock) {
  Pause();
  ASSERT_EQ(mRenderer->Run(1000), S_OK);
  const auto pushed = PushAsync(1, 500, 600);
  // The two clock settings stand one unit either side of the due time, so a renderer that ignored
  // the run's start would show up here: it would present at 500.
  mClock->Set(1499);
  EXPECT_EQ(PresentedCount(), 0u) << "due at 1000 + 500";
  mClock->Set(1500);
  ASSERT_TRUE(Returned(pushed));
  ASSERT_EQ(PresentedCount(), 1u);
  EXPECT_GE(mRenderer->Presented()[0].clockTime, 1500);
  // Without a time, or without a clock, a running renderer presents at once.
  EXPECT_EQ(mPush->Pin().Push({2}), S_OK);
  // The untimed push ran on the test thread, so its return shows that no move of the clock was
  // needed.
  EXPECT_EQ(PresentedCount(), 2u);
}

TEST_F(CBaseRendererTest, TheEndCompletesWhenTheLastSampleHasEndedAndRefusesMoreSamples) {
  Pause();
  ASSERT_EQ(mRenderer->Run(0), S_OK);
  // The clock is moved to the sample's start before the push, so the push can run on this thread
  // without blocking.
  mClock->Set(100);
  ASSERT_EQ(mPush->Pin().Push({1}, Times(100, 200)), S_OK);
  // The end has to wait for the sample's stop time, 200, while the clock stands at 100. On this
  // thread it would block before the clock could be moved.
  const auto ended = EndOfStreamAsync();
  mClock->Set(199);
  EXPECT_EQ(Completions(), 0) << "the last sample lasts until 200";
  mClock->Set(200);
  ASSERT_TRUE(Returned(ended));
  EXPECT_EQ(Completions(), 1);
  EXPECT_TRUE(mRenderer->Completed());
  EXPECT_EQ(mPush->Pin().Push({2}, Times(300, 400)), VFW_E_SAMPLE_REJECTED_EOS);
  EXPECT_EQ(mRenderer->Pin()->EndOfStream(), S_OK);
  EXPECT_EQ(Completions(), 1) << "one completion per stream";
}

TEST_F(CBaseRendererTest, AFlushReleasesTheHeldSampleAndThePauseCuesAgain) {
  Pause();
  const auto pushed = PushAsync(1, 0, 100);
  ASSERT_EQ(State(INFINITE), S_OK);
  // The flush comes from the test thread while Receive is blocked on the other one. It must get
  // through without waiting for that Receive.
  ASSERT_EQ(mRenderer->Pin()->BeginFlush(), S_OK);
  ASSERT_TRUE(Returned(pushed)) << "the flush let the waiting Receive go";
  EXPECT_EQ(pushed.get(), S_FALSE);
  ASSERT_EQ(mRenderer->Pin()->EndFlush(), S_OK);
  EXPECT_EQ(State(0), VFW_S_STATE_INTERMEDIATE) << "a flushed pause waits for a new sample";
  // The one buffer came back: another sample can be pushed.
  const auto again = PushAsync(2, 0, 100);
  EXPECT_EQ(State(INFINITE), S_OK);
  ASSERT_EQ(mRenderer->Run(0), S_OK);
  ASSERT_TRUE(Returned(again));
  ASSERT_EQ(PresentedCount(), 1u);
  EXPECT_EQ(mRenderer->Presented()[0].first, 2) << "the flushed sample was never presented";
}

TEST_F(CBaseRendererTest, StopWaitsUntilReceiveHasLeft) {
  Pause();
  // The clock stays at 0 in this test, so the sample cannot come due and Stop is what has to
  // release it.
  const auto pushed = PushAsync(1, 1000000, 1100000);  // far ahead on the clock
  ASSERT_EQ(State(INFINITE), S_OK) << "the sample is held";
  ASSERT_EQ(mRenderer->Run(0), S_OK);
  // The end is sent from a second thread while the sample is still held, so Stop meets two calls
  // in progress.
  const auto ended = EndOfStreamAsync();
  ASSERT_EQ(mRenderer->Stop(), S_OK);
  EXPECT_EQ(mRenderer->inReceive.load(), 0) << "Stop returned while a sample was inside Receive";
  ASSERT_TRUE(Returned(ended));
  EXPECT_EQ(PresentedCount(), 0u);
  EXPECT_EQ(Completions(), 0) << "a stopped stream completes nothing";
}

TEST_F(CBaseRendererTest, TheCurrentPositionIsWhatWasPresented) {
  Pause();
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(mRenderer->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
  LONGLONG position = 0;
  EXPECT_EQ(seeking->GetCurrentPosition(&position), E_NOTIMPL) << "nothing presented: the upstream's, which has none";
  ASSERT_EQ(mRenderer->Pin()->NewSegment(10000, 20000, 1.0), S_OK);
  ASSERT_EQ(mRenderer->Run(0), S_OK);
  // 600 is past the sample's start at 500 and equal to its stop, so both the push and the later
  // EndOfStream return on this thread.
  mClock->Set(600);
  ASSERT_EQ(mPush->Pin().Push({1}, Times(500, 600)), S_OK);
  ASSERT_EQ(seeking->GetCurrentPosition(&position), S_OK);
  EXPECT_EQ(position, 10500) << "segment start + the presented sample's start";
  ASSERT_EQ(mRenderer->Pin()->EndOfStream(), S_OK);
  ASSERT_EQ(seeking->GetCurrentPosition(&position), S_OK);
  EXPECT_EQ(position, 10600) << "at the end, the end of the last sample";
  ASSERT_EQ(mRenderer->Pin()->BeginFlush(), S_OK);
  ASSERT_EQ(mRenderer->Pin()->EndFlush(), S_OK);
  EXPECT_EQ(seeking->GetCurrentPosition(&position), E_NOTIMPL) << "after a flush nothing is presented yet";
  seeking->Release();
}

// Without a clock the samples are presented as they arrive, so the failing presentation's result
// comes straight back from the push.
TEST_F(CBaseRendererTest, AFailedPresentationAbortsTheRunAndItsEndCompletesNothing) {
  mRenderer->SetSyncSource(nullptr);
  Connect();
  mRenderer->Pause();
  ASSERT_EQ(mPush->Pause(), S_OK);
  ASSERT_EQ(mRenderer->Run(0), S_OK);
  mRenderer->failure = E_OUTOFMEMORY;
  EXPECT_EQ(mPush->Pin().Push({1}), E_OUTOFMEMORY);
  // One event in total: the abort is reported once, and no completion comes with it.
  ASSERT_EQ(mGraph.Events().size(), 1u);
  EXPECT_EQ(mGraph.Events()[0].code, EC_ERRORABORT);
  EXPECT_EQ(mGraph.Events()[0].param1, E_OUTOFMEMORY);
  EXPECT_EQ(mPush->Pin().Push({2}), VFW_E_SAMPLE_REJECTED_EOS);
  // The end is still accepted with S_OK, but the graph has already been told of the abort, so no
  // EC_COMPLETE may follow.
  EXPECT_EQ(mRenderer->Pin()->EndOfStream(), S_OK);
  EXPECT_EQ(Completions(), 0);
}

TEST_F(CBaseRendererTest, ATypeThatComesWithASampleIsSetBeforeTheSampleIsPresented) {
  mRenderer->SetSyncSource(nullptr);
  Connect();
  mRenderer->Pause();
  ASSERT_EQ(mPush->Pause(), S_OK);
  ASSERT_EQ(mRenderer->Run(0), S_OK);
  CMediaType changed = VideoType(MEDIASUBTYPE_RGB24);
  ASSERT_EQ(mPush->Pin().Push({1}, [&](IMediaSample* s) { s->SetMediaType(&changed); }), S_OK);
  // The first entry comes from the connection, the second from the type attached to the sample.
  ASSERT_EQ(mRenderer->typesSet.size(), 2u);
  EXPECT_EQ(mRenderer->typesSet[1], MEDIASUBTYPE_RGB24);
  AM_MEDIA_TYPE now{};
  ASSERT_EQ(mRenderer->Pin()->ConnectionMediaType(&now), S_OK);
  EXPECT_EQ(now.subtype, MEDIASUBTYPE_RGB24);
  // ConnectionMediaType fills in a copy whose format block belongs to the caller.
  FreeMediaType(now);
}

}  // namespace
