#include <gtest/gtest.h>

#include <atomic>

#include "TestFilters.h"
#include "testsupport/Deadlines.h"

namespace {

constexpr HRESULT kCreateFailure = static_cast<HRESULT>(0x80070005u);

// A counting source in a fake graph, delivering to a sink.
class CSourceTest : public ::testing::Test {
 protected:
  CSourceTest() : mSource(new CCountingSource), mSink(new CSinkFilter) {
    mSource->JoinFilterGraph(&mGraph, u"Source");
  }
  ~CSourceTest() override {
    StopAll();
    DisconnectPins(Stream(), &mSink->Pin());
    mSource->JoinFilterGraph(nullptr, nullptr);
  }

  CCountingStream* Stream() { return mSource->Stream(); }
  CSinkPin& Sink() { return mSink->Pin(); }
  void Start() {
    ASSERT_EQ(ConnectPins(Stream(), &Sink()), S_OK);
    ASSERT_EQ(mSink->Pause(), S_OK);
    ASSERT_EQ(mSource->Pause(), S_OK);
  }
  void StopAll() {
    mSink->Stop();
    mSource->Stop();
  }
  bool Ended() { return !Sink().events.empty() && Sink().events.back() == "eos"; }
  std::vector<BYTE> Frames() {
    std::vector<BYTE> frames;
    for (const SeenSample& seen : Sink().samples) frames.push_back(seen.data.at(0));
    return frames;
  }

  CFakeGraph mGraph;
  Held<CCountingSource> mSource;
  Held<CSinkFilter> mSink;
};

TEST_F(CSourceTest, DeliversItsFramesThenEndsTheStreamAndAgainAfterARestart) {
  Stream()->frames = 4;
  Start();
  Sink().WaitUntil([&] { return Ended(); });
  EXPECT_EQ(Frames(), (std::vector<BYTE>{0, 1, 2, 3}));
  EXPECT_EQ(Sink().samples[3].start, 1200000);
  EXPECT_EQ(Sink().samples[3].stop, 1600000);
  EXPECT_EQ(Sink().events.size(), 5u);
  EXPECT_TRUE(mGraph.Events().empty());
  StopAll();
  EXPECT_FALSE(Stream()->ThreadExists());

  Sink().events.clear();
  Sink().samples.clear();
  ASSERT_EQ(mSink->Pause(), S_OK);
  ASSERT_EQ(mSource->Run(0), S_OK);
  Sink().WaitUntil([&] { return Ended(); });
  EXPECT_EQ(Frames(), (std::vector<BYTE>{0, 1, 2, 3}));
}

TEST_F(CSourceTest, AFailedFillEndsTheStreamAndAbortsTheGraph) {
  Stream()->frames = -1;
  Stream()->failAt = 2;
  Stream()->error = E_OUTOFMEMORY;
  Start();
  Sink().WaitUntil([&] { return Ended(); });
  EXPECT_EQ(Frames(), (std::vector<BYTE>{0, 1}));
  // The worker reports the error before it answers the stop.
  StopAll();
  const auto events = mGraph.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, EC_ERRORABORT);
  EXPECT_EQ(events[0].param1, E_OUTOFMEMORY);
}

TEST_F(CSourceTest, StopsWhileTheWorkerWaitsForABuffer) {
  // The sink keeps every sample, so the worker runs out of buffers and waits in GetBuffer.
  Stream()->frames = -1;
  Sink().holdSamples = true;
  Start();
  Sink().WaitUntil([&] { return Sink().samples.size() >= 2; });
  EXPECT_EQ(mSource->Stop(), S_OK);
  EXPECT_FALSE(Stream()->ThreadExists());
  EXPECT_EQ(Sink().samples.size(), 2u);
  Sink().ReleaseHeld();
}

TEST_F(CSourceTest, StoppingTheSinkAloneEndsTheWorkersStreamInsteadOfLeavingItWaiting) {
  Stream()->frames = -1;
  Start();
  Sink().WaitUntil([&] { return Sink().samples.size() >= 2; });
  // The allocator the worker takes its buffers from is decommitted under it (as a sink's stop
  // does) while the sink stays ready, so the worker fails in GetBuffer and not, by chance, in a
  // delivery to a stopped sink; no stop of the source follows, so nothing will ever give the
  // worker a buffer again.
  ASSERT_EQ(Sink().PeekAllocator()->Decommit(), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return !mGraph.Events().empty(); })) << "the worker waits for ever";
  const auto events = mGraph.Events();
  EXPECT_EQ(events[0].code, EC_ERRORABORT);
  EXPECT_EQ(events[0].param1, VFW_E_NOT_COMMITTED);
  EXPECT_EQ(mSource->Stop(), S_OK);
  EXPECT_FALSE(Stream()->ThreadExists());
}

TEST_F(CSourceTest, StopsWhileSamplesFlow) {
  Stream()->frames = -1;
  Start();
  Sink().WaitUntil([&] { return Sink().samples.size() >= 20; });
  EXPECT_EQ(mSource->Stop(), S_OK);  // the sink still takes samples meanwhile
  EXPECT_FALSE(Stream()->ThreadExists());
  EXPECT_FALSE(Ended());
}

TEST_F(CSourceTest, TheWorkerStopsAndRunsAgainWhileTheFilterStaysActive) {
  // As a seek does: the stop caught inside the loop is answered, and a run starts the loop anew.
  Stream()->frames = -1;
  Start();
  Sink().WaitUntil([&] { return Sink().samples.size() >= 3; });
  ASSERT_EQ(Stream()->Stop(), S_OK);
  std::size_t stoppedAt = 0;
  Sink().WaitUntil([&] {
    stoppedAt = Sink().samples.size();
    return true;
  });
  ASSERT_EQ(Stream()->Run(), S_OK);
  // Read under the sink's lock: the worker goes on appending.
  int firstAfterRun = -1;
  Sink().WaitUntil([&] {
    if (Sink().samples.size() < stoppedAt + 2) return false;
    firstAfterRun = Sink().samples[stoppedAt].data.at(0);
    return true;
  });
  EXPECT_EQ(firstAfterRun, 0);  // the loop started again from its start
  EXPECT_TRUE(Stream()->ThreadExists());
}

TEST_F(CSourceTest, AWorkerThatCannotStartFailsThePause) {
  Stream()->createResult = kCreateFailure;
  ASSERT_EQ(ConnectPins(Stream(), &Sink()), S_OK);
  ASSERT_EQ(mSink->Pause(), S_OK);
  EXPECT_EQ(mSource->Pause(), kCreateFailure);
  EXPECT_FALSE(Stream()->ThreadExists());
  EXPECT_EQ(mSource->Stop(), S_OK);
  Stream()->createResult = S_OK;
  Stream()->frames = 1;
  ASSERT_EQ(mSource->Pause(), S_OK);
  Sink().WaitUntil([&] { return Ended(); });
  EXPECT_EQ(Frames(), std::vector<BYTE>{0});
}

TEST_F(CSourceTest, APauseThatFailsOnOnePinLeavesNoWorkerRunning) {
  auto* second = new CCountingStream(nullptr, mSource.get());  // the source deletes it
  second->createResult = kCreateFailure;
  Held<CSinkFilter> otherSink(new CSinkFilter);
  Stream()->frames = -1;
  ASSERT_EQ(ConnectPins(second, &otherSink->Pin()), S_OK);
  ASSERT_EQ(otherSink->Pause(), S_OK);
  ASSERT_EQ(ConnectPins(Stream(), &Sink()), S_OK);
  ASSERT_EQ(mSink->Pause(), S_OK);
  EXPECT_EQ(mSource->Pause(), kCreateFailure);
  EXPECT_FALSE(Stream()->ThreadExists());
  EXPECT_FALSE(second->ThreadExists());
  FILTER_STATE state = State_Running;
  mSource->GetState(0, &state);
  EXPECT_EQ(state, State_Stopped);
  otherSink->Stop();
  DisconnectPins(second, &otherSink->Pin());
}

TEST_F(CSourceTest, PinsAreNumberedFromOne) {
  LPWSTR id = nullptr;
  ASSERT_EQ(Stream()->QueryId(&id), S_OK);
  EXPECT_EQ(std::u16string(id), u"1");
  CoTaskMemFree(id);
  IPin* found = nullptr;
  ASSERT_EQ(mSource->FindPin(u"1", &found), S_OK);
  EXPECT_EQ(found, static_cast<IPin*>(Stream()));
  found->Release();
  for (const char16_t* id : {u"0", u"2", u"Count", u"", u"1x", u"-1"}) {
    EXPECT_EQ(mSource->FindPin(id, &found), VFW_E_NOT_FOUND) << std::string(id, id + std::char_traits<char16_t>::length(id));
    EXPECT_EQ(found, nullptr);
  }
  EXPECT_EQ(mSource->FindPinNumber(Stream()), 0);
  EXPECT_EQ(mSource->FindPinNumber(&Sink()), -1);
  EXPECT_EQ(mSource->GetPinCount(), 1);
}

TEST_F(CSourceTest, OffersAndAcceptsItsOneType) {
  CMediaType type;
  EXPECT_EQ(Stream()->GetMediaType(0, &type), S_OK);
  EXPECT_TRUE(type == VideoType(MEDIASUBTYPE_RGB8));
  EXPECT_EQ(Stream()->GetMediaType(1, &type), VFW_S_NO_MORE_ITEMS);
  EXPECT_EQ(Stream()->GetMediaType(-1, &type), E_INVALIDARG);
  EXPECT_EQ(Stream()->QueryAccept(&type), S_OK);
  const CMediaType other = VideoType(MEDIASUBTYPE_RGB24);
  EXPECT_EQ(Stream()->QueryAccept(&other), S_FALSE);
}

TEST_F(CSourceTest, ADownstreamFailureEndsTheStreamButAStopOrFlushDoesNot) {
  const struct {
    HRESULT refusal;
    bool ends;
  } cases[] = {{E_OUTOFMEMORY, true}, {VFW_E_TYPE_NOT_ACCEPTED, true}, {S_FALSE, false},
               {VFW_E_WRONG_STATE, false}, {VFW_E_NOT_COMMITTED, false}};
  for (const auto& c : cases) {
    Sink().events.clear();
    Sink().samples.clear();
    Stream()->frames = -1;
    Sink().receiveResult = c.refusal;
    Start();
    Sink().WaitUntil([&] { return !Sink().samples.empty(); });
    // The stop joins the worker: what it delivered after the refusal is all there is.
    StopAll();
    EXPECT_EQ(Sink().samples.size(), 1u) << std::hex << c.refusal << ": the loop ends at the refusal";
    EXPECT_EQ(Ended(), c.ends) << std::hex << c.refusal;
    DisconnectPins(Stream(), &Sink());
  }
}

// A worker that answers requests it first only looked at.
class CEchoThread : public CAMThread {
 public:
  std::atomic<int> peeks{0};

 protected:
  DWORD ThreadProc() override {
    for (;;) {
      DWORD seen = 0;
      while (!CheckRequest(&seen)) {
      }
      ++peeks;
      // Looking again still finds it: only the reply takes it away.
      DWORD again = 0;
      if (!CheckRequest(&again) || again != seen) return 1;
      const DWORD request = GetRequest();
      Reply(request == seen ? request * 10 : 0);
      if (request == 0) return 0;
    }
  }
};

TEST(CAMThreadTest, CallWorkerWaitsForTheReplyToARequestTheWorkerOnlyPeekedAt) {
  CEchoThread thread;
  EXPECT_EQ(thread.CallWorker(1), static_cast<DWORD>(E_FAIL));
  ASSERT_TRUE(thread.Create());
  EXPECT_FALSE(thread.Create());
  EXPECT_EQ(thread.CallWorker(3), 30u);
  EXPECT_EQ(thread.CallWorker(7), 70u);
  EXPECT_EQ(thread.CallWorker(0), 0u);
  thread.Close();
  EXPECT_FALSE(thread.ThreadExists());
  EXPECT_EQ(thread.peeks.load(), 3);
}

}  // namespace
