/*
 * Checks that a pin under stream control passes the samples between a requested start and stop,
 * and that the graph is told when the flow changes. A push filter sends numbered frames ten time
 * units apart; the pin asks the control about each one and hands on to the recording sink pin
 * those that are not discarded. The tests then compare the recorded frame numbers and the event
 * cookies with the requests they made.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TestFilters.h"

namespace {

// The largest time withdraws an earlier request instead of setting one far ahead.
constexpr REFERENCE_TIME kNever = std::numeric_limits<REFERENCE_TIME>::max();

// A sink pin under stream control, as a mux input is: what the control discards never arrives.
// It joins the sink filter's state and events without being one of its pins.
class CControlledPin : public CSinkPin, public CBaseStreamControl {
 public:
  // CSinkPin is the first base, so the pin part is already built when the control receives its
  // pointer.
  CControlledPin(CSinkFilter* filter, CCritSec* lock) : CSinkPin(filter, lock), CBaseStreamControl(filter, this) {}
  // Both bases bring in IUnknown's methods; this gives the class one implementation that serves
  // them both.
  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IAMStreamControl) return GetInterface(static_cast<IAMStreamControl*>(this), object);
    return CSinkPin::NonDelegatingQueryInterface(iid, object);
  }
  HRESULT Receive(IMediaSample* sample) override {
    // A discarded sample is answered with S_OK so that the upstream keeps sending. S_FALSE would
    // tell it to stop, and a later start time would find no samples.
    if (CheckStreamState(sample) == STREAM_DISCARDING) return S_OK;
    return CSinkPin::Receive(sample);
  }
};

class CBaseStreamControlTest : public ::testing::Test {
 protected:
  CBaseStreamControlTest() : mPush(new CPushFilter), mSink(new CSinkFilter) {
    mPush->Pin().offered = {VideoType(MEDIASUBTYPE_RGB8)};
    mSink->JoinFilterGraph(&mGraph, u"Sink");
    mControl = std::make_unique<CControlledPin>(mSink.get(), &mLock);
    EXPECT_EQ(ConnectPins(&mPush->Pin(), mControl.get()), S_OK);
    EXPECT_EQ(mSink->Pause(), S_OK);
  }
  ~CBaseStreamControlTest() override {
    mPush->Stop();
    mSink->Stop();
    DisconnectPins(&mPush->Pin(), mControl.get());
    mSink->JoinFilterGraph(nullptr, nullptr);
  }
  // Pushes frames 0..count-1, frame n at n * 10.
  void PushFrames(int count) {
    ASSERT_EQ(mPush->Pause(), S_OK);
    for (int n = 0; n < count; ++n) ASSERT_EQ(mPush->Pin().Push({static_cast<BYTE>(n)}, Times(n * 10, n * 10 + 10)), S_OK);
  }
  // The first byte of a sample is its frame number, as PushFrames wrote it.
  std::vector<BYTE> Frames() {
    std::vector<BYTE> frames;
    for (const SeenSample& seen : mControl->samples) frames.push_back(seen.data.at(0));
    return frames;
  }
  std::vector<std::pair<LONG, LONG_PTR>> Notices() {
    std::vector<std::pair<LONG, LONG_PTR>> notices;
    for (const CFakeGraph::Event& event : mGraph.Events()) {
      // The cast goes through IPin because the pin has several bases, and the address of another
      // base may differ from the one in the event.
      EXPECT_EQ(event.param1, reinterpret_cast<LONG_PTR>(static_cast<IPin*>(mControl.get())));
      notices.emplace_back(event.code, event.param2);
    }
    return notices;
  }

  CFakeGraph mGraph;
  CCritSec mLock;
  Held<CPushFilter> mPush;
  Held<CSinkFilter> mSink;
  // Declared last so that it is destroyed first, while the filter and the lock it points to still
  // exist.
  std::unique_ptr<CControlledPin> mControl;
};

TEST_F(CBaseStreamControlTest, SamplesFlowFromTheStartTimeUntilTheStopTime) {
  // A frame is judged by its start time. For 20 to 50, frame 2 starts at 20 and is in, while frame
  // 5 starts at 50 and is out unless the extra sample is asked for. A start at 15 leaves out frame
  // 1, which runs from 10 to 20.
  const struct {
    const char* what;
    REFERENCE_TIME start;
    REFERENCE_TIME stop;
    BOOL sendExtra;
    std::vector<BYTE> frames;
  } cases[] = {
      {"start and stop", 20, 50, FALSE, {2, 3, 4}},
      {"one extra sample after the stop", 20, 50, TRUE, {2, 3, 4, 5}},
      {"a start between two frames", 15, 30, FALSE, {2}},
  };
  for (const auto& c : cases) {
    mControl->samples.clear();
    mControl->StartAt(&c.start, 7);
    mControl->StopAt(&c.stop, c.sendExtra, 8);
    PushFrames(8);
    EXPECT_EQ(Frames(), c.frames) << c.what;
    mPush->Stop();
  }
  const auto notices = Notices();
  // The events are not cleared between cases: three cases with one start and one stop make six.
  ASSERT_EQ(notices.size(), 6u);
  EXPECT_EQ(notices[0], (std::pair<LONG, LONG_PTR>{EC_STREAM_CONTROL_STARTED, 7}));
  EXPECT_EQ(notices[1], (std::pair<LONG, LONG_PTR>{EC_STREAM_CONTROL_STOPPED, 8}));
}

TEST_F(CBaseStreamControlTest, NullMeansNowAndNeverTakesARequestBack) {
  mControl->StopAt(nullptr, FALSE, 3);
  PushFrames(2);
  EXPECT_TRUE(Frames().empty()) << "stopped now";
  const REFERENCE_TIME later = 40;
  mControl->StartAt(&later, 4);
  // If the start at 40 still stood, frames 4 and 5 of the six pushed below would arrive.
  mControl->StartAt(&kNever, 5);
  PushFrames(6);
  EXPECT_TRUE(Frames().empty()) << "the start was taken back";
  mControl->StartAt(nullptr, 6);
  const REFERENCE_TIME stop = 20;
  mControl->StopAt(&stop, FALSE, 9);
  // If the stop at 20 still stood, frame 2 would be missing below.
  mControl->StopAt(&kNever, FALSE, 10);
  PushFrames(3);
  EXPECT_EQ(Frames(), (std::vector<BYTE>{0, 1, 2})) << "flowing now, and the stop was taken back";
  // Cookies 4, 5, 9 and 10 are absent: a request that is withdrawn, and the withdrawal itself,
  // send no notice.
  EXPECT_EQ(Notices(), (std::vector<std::pair<LONG, LONG_PTR>>{{EC_STREAM_CONTROL_STOPPED, 3}, {EC_STREAM_CONTROL_STARTED, 6}}));
}

TEST_F(CBaseStreamControlTest, APinAnswersWithItsStreamControl) {
  IAMStreamControl* control = nullptr;
  ASSERT_EQ(mControl->QueryInterface(IID_IAMStreamControl, reinterpret_cast<void**>(&control)), S_OK);
  EXPECT_EQ(control, static_cast<IAMStreamControl*>(mControl.get()));
  control->Release();
}

}  // namespace
