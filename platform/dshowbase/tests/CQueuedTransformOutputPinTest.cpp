// A transform whose output delivers through its queue: the streaming thread goes on while the
// downstream holds a sample, the stream keeps its order, and flushes and stops let go of a
// downstream that holds on.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "TestFilters.h"
#include "dshowbase/CQueuedTransformOutputPin.h"

namespace {

class CQueuedInvertFilter final : public CInvertFilter {
 public:
  // MakePins comes before each lookup, so PinAt is reached only once both pins exist. If they
  // can't be made the caller gets null.
  CBasePin* GetPin(int n) override {
    if (!MakePins<CTransformInputPin, CQueuedTransformOutputPin>(this, u"XForm In", u"XForm Out")) return nullptr;
    return PinAt(n);
  }
};

// Holds the sink's Receive until opened.
class CGate {
 public:
  void Close() { Set(false); }
  void Open() { Set(true); }
  // The arrival is counted and announced before blocking, which is what AwaitArrival looks for.
  // With the gate open the lock is not let go between the two counts, so an arrival can be
  // observed only while the gate is closed.
  void Wait() {
    std::unique_lock lock(mMutex);
    ++mWaiting;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return mOpen; });
    --mWaiting;
  }
  // Until a Receive waits at the gate.
  void AwaitArrival() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mWaiting > 0; });
  }

 private:
  void Set(bool open) {
    const std::lock_guard lock(mMutex);
    mOpen = open;
    // One condition variable serves both the held Receive and the test in AwaitArrival, so all
    // waiters are woken and check their own condition.
    mChanged.notify_all();
  }
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mOpen = true;
  int mWaiting = 0;
};

// push -> queued invert -> sink, whose Receive waits at the gate.
class CQueuedTransformOutputPinTest : public ::testing::Test {
 protected:
  CQueuedTransformOutputPinTest() : mPush(new CPushFilter), mInvert(new CQueuedInvertFilter), mSink(new CSinkFilter) {
    mPush->Pin().offered = {mType};
    mSink->Pin().onReceive = [this] { mGate.Wait(); };
    EXPECT_EQ(ConnectPins(&mPush->Pin(), mInvert->GetPin(0)), S_OK);
    EXPECT_EQ(ConnectPins(mInvert->GetPin(1), &mSink->Pin()), S_OK);
    // Paused from the sink upwards, so that each filter is ready before the one above it can
    // deliver.
    EXPECT_EQ(mSink->Pause(), S_OK);
    EXPECT_EQ(mInvert->Pause(), S_OK);
    EXPECT_EQ(mPush->Pause(), S_OK);
  }
  ~CQueuedTransformOutputPinTest() override {
    // Opened before the stops, since a test that failed early may have left a Receive at the gate,
    // and a stop that waits for it would hang.
    mGate.Open();
    mSink->Stop();
    mInvert->Stop();
    mPush->Stop();
    DisconnectPins(&mPush->Pin(), mInvert->GetPin(0));
    DisconnectPins(mInvert->GetPin(1), &mSink->Pin());
  }

  const CMediaType mType = VideoType(MEDIASUBTYPE_RGB8);
  // Declared before the filters, so that it outlives the sink whose Receive waits on it.
  CGate mGate;
  Held<CPushFilter> mPush;
  Held<CQueuedInvertFilter> mInvert;
  Held<CSinkFilter> mSink;
};

TEST_F(CQueuedTransformOutputPinTest, TheNextSamplesAreTransformedWhileTheDownstreamHoldsOneAndArriveInOrder) {
  ALLOCATOR_PROPERTIES granted{};
  ASSERT_EQ(mSink->Pin().Allocator()->GetProperties(&granted), S_OK);
  EXPECT_GE(granted.cBuffers, CQueuedTransformOutputPin::kLimits.hard + 2)
      << "buffers for the queued samples, the one downstream and the one being filled";
  mGate.Close();
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  // Makes sure the first sample is already in the sink's Receive, so that what follows is really
  // queued behind it.
  mGate.AwaitArrival();
  // The segment and the end of stream are sent while the sink is held, so they too must take their
  // place in the queue. The event list below would show either one overtaking a sample.
  ASSERT_EQ(mInvert->GetPin(0)->NewSegment(0, 100, 1.0), S_OK);
  // This runs on the test's own thread, which is also the one that opens the gate: a delivery made
  // directly from here would never come back.
  ASSERT_EQ(mPush->Pin().Push({2}), S_OK) << "transformed and queued while the sink holds the first";
  ASSERT_EQ(mInvert->GetPin(0)->EndOfStream(), S_OK);
  mGate.Open();
  mSink->Pin().WaitUntil([&] { return !mSink->Pin().events.empty() && mSink->Pin().events.back() == "eos"; });
  EXPECT_EQ(mSink->Pin().events, (std::vector<std::string>{"sample", "segment", "sample", "eos"}));
  ASSERT_EQ(mSink->Pin().samples.size(), 2u);
  // The transform inverts each byte, so 1 arrives as 0xFE and 2 as 0xFD.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(mSink->Pin().samples[i].data, (std::vector<BYTE>{static_cast<BYTE>(~(i + 1))})) << i;
}

TEST_F(CQueuedTransformOutputPinTest, AFlushDropsWhatIsQueuedAndTheStreamGoesOnAfterIt) {
  mGate.Close();
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  mGate.AwaitArrival();
  ASSERT_EQ(mPush->Pin().Push({2}), S_OK);
  ASSERT_EQ(mInvert->GetPin(0)->BeginFlush(), S_OK) << "goes downstream at once, past the held sample";
  // Opened only after the flush has begun. Any earlier, the sink could record the first sample
  // before it heard of the flush.
  mGate.Open();
  ASSERT_EQ(mInvert->GetPin(0)->EndFlush(), S_OK);
  ASSERT_EQ(mPush->Pin().Push({3}), S_OK);
  mSink->Pin().WaitUntil([&] { return !mSink->Pin().samples.empty(); });
  EXPECT_EQ(mSink->Pin().events, (std::vector<std::string>{"begin-flush", "end-flush", "sample"}))
      << "the held sample was refused by the flush and the queued one dropped";
  // 0xFC is the inverse of 3, so the sample seen is the one pushed after the flush.
  EXPECT_EQ(mSink->Pin().samples[0].data, (std::vector<BYTE>{0xFC}));
}

TEST_F(CQueuedTransformOutputPinTest, AStopEndsTheQueueWhileTheDownstreamHoldsASample) {
  mGate.Close();
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  mGate.AwaitArrival();
  ASSERT_EQ(mPush->Pin().Push({2}), S_OK);
  ASSERT_EQ(mSink->Stop(), S_OK);
  // The held Receive now returns into a sink that has already stopped, while the second sample is
  // still behind it.
  mGate.Open();
  ASSERT_EQ(mInvert->Stop(), S_OK) << "the downstream was stopped first, as a graph stops it";
  EXPECT_EQ(mPush->Pin().Push({3}), VFW_E_NOT_COMMITTED);
  ASSERT_EQ(mPush->Stop(), S_OK);
  ASSERT_EQ(mSink->Pause(), S_OK);
  ASSERT_EQ(mInvert->Pause(), S_OK);
  ASSERT_EQ(mPush->Pause(), S_OK);
  ASSERT_EQ(mPush->Pin().Push({4}), S_OK) << "a new run has a new queue";
  // 0xFB is the inverse of 4. Looking at the last sample keeps the wait independent of anything
  // the first run left in the record.
  mSink->Pin().WaitUntil([&] { return !mSink->Pin().samples.empty() && mSink->Pin().samples.back().data[0] == 0xFB; });
}

}  // namespace
