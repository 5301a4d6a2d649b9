// The double buffer made by class id: whole runs through it (one and two in a chain, a seek
// while running), and by hand the hand-over to its worker against a slow downstream: nothing
// lost, the end of the stream after the waiting sample, and nothing kept across a flush or a stop.
#include <thread>
#include <vector>

#include "filtertests/PushFilters.h"
#include "filters/PulseFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "mediatypes/UDirectShowUtils.h"
#include "testsupport/Deadlines.h"
#include "testsupport/ThreadState.h"

namespace {

// A YUY2 pixel takes two bytes, so a frame is 2 * 32 * 16 = 1024 bytes; Push and the stray
// sample's allocator both work out their size from these two.
constexpr LONG kWidth = 32;
constexpr LONG kHeight = 16;

class DoubleBufferGraphTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_TEST_FILTERS, LX_PULSE_FILTERS}); }
};

TEST_F(DoubleBufferGraphTest, EverySampleComesThroughAndASeekRunsAgain) {
  AddEnds(100, kWidth, kHeight, 400000);
  const TComPtr<IBaseFilter> buffer = Add(CLSID_DoubleBufferFilter, u"Output Buffer");
  Chain({mSource.Get(), buffer.Get(), mSink.Get()});
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  EXPECT_EQ(Counts().samples, 100);
  EXPECT_EQ(Counts().gaps, 0);
  EXPECT_EQ(Counts().endsOfStream, 1);

  // Frame 60 of 100 starts at 60 * 400000, which leaves 40 frames. Run is not called again: the
  // graph was never stopped, so the seek alone has to lead to a second completion. The counts
  // below are those of the second pass, 40 and not 140.
  SeekTo(60 * 400000);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  EXPECT_EQ(Counts().firstFrame, 60);
  EXPECT_EQ(Counts().samples, 40);
  EXPECT_EQ(Counts().gaps, 0);
}

// A wake that went to the other instance's worker would leave a sample waiting, and either the
// completion event or the count of 300 would be missing.
TEST_F(DoubleBufferGraphTest, TwoInAChainEachWakeTheirOwnWorker) {
  AddEnds(300, kWidth, kHeight, 400000);
  const TComPtr<IBaseFilter> first = Add(CLSID_DoubleBufferFilter, u"First Buffer");
  const TComPtr<IBaseFilter> second = Add(CLSID_DoubleBufferFilter, u"Second Buffer");
  Chain({mSource.Get(), first.Get(), second.Get(), mSink.Get()});
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(NextEvent(), EC_COMPLETE);
  EXPECT_EQ(Counts().samples, 300);
  EXPECT_EQ(Counts().gaps, 0);
}

TEST_F(DoubleBufferGraphTest, PinsAndTheirTypes) {
  const TComPtr<IBaseFilter> buffer = Add(CLSID_DoubleBufferFilter, u"Output Buffer");
  TComPtr<IPin> found;
  ASSERT_EQ(buffer->FindPin(u"1", found.Receive()), S_OK);
  // Starts as the wrong answer, so a QueryDirection that writes nothing cannot pass.
  PIN_DIRECTION direction = PINDIR_INPUT;
  found->QueryDirection(&direction);
  EXPECT_EQ(direction, PINDIR_OUTPUT) << "id 1 is the output";
  TComPtr<IEnumMediaTypes> types;
  EXPECT_EQ(found->EnumMediaTypes(types.Receive()), VFW_E_NOT_CONNECTED);

  AddEnds(1, kWidth, kHeight, 400000);
  // Only the input gets connected. The output has to offer types as soon as the upstream type is
  // known, before it has a peer of its own.
  Chain({mSource.Get(), buffer.Get()});
  ASSERT_EQ(found->EnumMediaTypes(types.Receive()), S_OK);
  AM_MEDIA_TYPE* type = nullptr;
  ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
  EXPECT_EQ(type->subtype, MEDIASUBTYPE_YUY2) << "the upstream's own type";
  // The enumerator hands out an allocated type that belongs to the caller.
  DeleteMediaType(type);
  EXPECT_EQ(types->Next(1, &type, nullptr), S_FALSE);
}

CMediaType VideoType() {
  CMediaType type(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo(&type, kYuy2, true, kWidth, kHeight);
  return type;
}

// Feeds the buffer by hand from a push source and holds samples back in a capture sink that can be
// closed. Each sample carries its mark in the first byte, so the list of marks shows what arrived
// and in which order.
class DoubleBufferStreamTest : public FilterGraphTest {
 protected:
  void SetUp() override {
    Register({LX_PULSE_FILTERS});
    // Four buffers are asked for, one more than a test pushes at a time, so that a push that
    // sleeps is waiting for the double buffer and not for a free sample.
    mSource = TComPtr<CPushSource>(new CPushSource(VideoType(), 4));
    mCapture = TComPtr<CCaptureSink>(new CCaptureSink);
    mBuffer = Add(CLSID_DoubleBufferFilter, u"Output Buffer");
    ASSERT_EQ(mGraph->AddFilter(mSource.Get(), u"Push"), S_OK);
    ASSERT_EQ(mGraph->AddFilter(mCapture.Get(), u"Capture"), S_OK);
    Chain({mSource.Get(), mBuffer.Get(), mCapture.Get()});
    // Pause is enough for samples to flow: filters commit their allocators and start their workers
    // on the way out of the stopped state.
    ASSERT_EQ(mControl->Pause(), S_OK);
  }
  // The order matters. A test that ended early may leave the pusher asleep behind the closed sink,
  // so the sink opens before the join, which would otherwise hang. The join comes before the base
  // tears the graph down, because the thread still uses the source, and a thread destroyed while
  // joinable ends the program.
  void TearDown() override {
    mCapture->GetOnlyPin().Open();
    if (mPusher.joinable()) mPusher.join();
    FilterGraphTest::TearDown();
  }
  // The mark also sets the time: mark 3 covers 1200000 to 1600000.
  HRESULT Push(BYTE mark) {
    const REFERENCE_TIME start = mark * REFERENCE_TIME{400000};
    return mSource->GetOnlyPin().Push(start, start + 400000, mark, std::vector<BYTE>(2 * kWidth * kHeight));
  }
  // Pushes the marks on a thread of their own, as an upstream streaming thread does.
  void PushOnThread(std::vector<BYTE> marks, bool endOfStream = false) {
    // The marks are captured by value, since the parameter is gone once PushOnThread returns.
    mPusher = std::thread([this, marks, endOfStream] {
      // Stored before the first mark is announced, so whoever sees mPushing at 3 also reads a
      // valid thread id.
      mPusherId = CurrentThreadId();
      for (const BYTE mark : marks) {
        mPushing = mark;
        Push(mark);
        ++mPushed;
      }
      if (endOfStream) mSource->GetOnlyPin().DeliverEndOfStream();
      mPushedAll = true;
    });
  }
  std::vector<BYTE> Marks() {
    std::vector<BYTE> marks;
    for (const SCaptured& sample : mCapture->GetOnlyPin().Captured()) marks.push_back(sample.data.at(0));
    return marks;
  }
  void WaitForMarks(std::size_t count) {
    EXPECT_TRUE(WaitUntil([&] { return mCapture->GetOnlyPin().Captured().size() >= count; }));
  }

  TComPtr<CPushSource> mSource;
  TComPtr<CCaptureSink> mCapture;
  TComPtr<IBaseFilter> mBuffer;
  std::thread mPusher;
  std::atomic<pid_t> mPusherId{0};
  std::atomic<int> mPushing{0};  // the mark being pushed
  std::atomic<int> mPushed{0};
  std::atomic<bool> mPushedAll{false};
};

TEST_F(DoubleBufferStreamTest, ASlowDownstreamLosesNothing) {
  mCapture->GetOnlyPin().Close();
  PushOnThread({1, 2, 3});
  ASSERT_TRUE(mCapture->GetOnlyPin().WaitForArrivals(1));
  // The first is held downstream and the second waits in the buffer: the third push goes to
  // sleep until the second is taken.
  ASSERT_TRUE(WaitUntil([&] { return mPushedAll || (mPushing == 3 && IsSleeping(mPusherId)); }));
  // The wait above also ends on mPushedAll, so a buffer that never blocks fails here at once and
  // not at the wait's deadline.
  EXPECT_FALSE(mPushedAll) << "the third waits until the second is taken";
  mCapture->GetOnlyPin().Open();
  mPusher.join();
  // The last push returns once its sample is handed over, not once it is delivered, so the join
  // alone does not prove arrival.
  WaitForMarks(3);
  EXPECT_EQ(Marks(), (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(DoubleBufferStreamTest, TheEndOfTheStreamFollowsTheWaitingSample) {
  mCapture->GetOnlyPin().Close();
  PushOnThread({1, 2}, true);
  ASSERT_TRUE(mCapture->GetOnlyPin().WaitForArrivals(1));
  // The sink is still closed: the join returns only if the end of the stream is accepted without
  // waiting for sample 2 to leave.
  mPusher.join();
  EXPECT_EQ(mCapture->GetOnlyPin().Ends(), 0);
  mCapture->GetOnlyPin().Open();
  // Waits for the end alone. If the end overtook sample 2, the marks read next would be short.
  ASSERT_TRUE(WaitUntil([&] { return mCapture->GetOnlyPin().Ends() > 0; }));
  EXPECT_EQ(Marks(), (std::vector<BYTE>{1, 2}));
  EXPECT_EQ(mCapture->GetOnlyPin().Ends(), 1);
}

TEST_F(DoubleBufferStreamTest, AFlushDropsTheWaitingSample) {
  mCapture->GetOnlyPin().Close();
  PushOnThread({1, 2});
  ASSERT_TRUE(mCapture->GetOnlyPin().WaitForArrivals(1));
  mPusher.join();
  // The buffer's input pin, called from the test's thread while its worker is held downstream, as
  // a seek would do it.
  IPin* input = mSource->GetOnlyPin().GetConnected();
  ASSERT_EQ(input->BeginFlush(), S_OK);
  ASSERT_EQ(input->EndFlush(), S_OK);
  // The sink is not opened before TearDown, so the flush itself has to free the delivery held
  // there, and mark 3 still has to come through.
  ASSERT_EQ(Push(3), S_OK);
  WaitForMarks(1);
  EXPECT_EQ(Marks(), (std::vector<BYTE>{3})) << "neither the sample held downstream nor the waiting one";
}

TEST_F(DoubleBufferStreamTest, ASampleAfterStopIsRefusedAndNeverDelivered) {
  ASSERT_EQ(mControl->Stop(), S_OK);
  // The stopped graph's allocator gives out no buffers, so the sample comes from an allocator of
  // the test's own. It has a single buffer, 1024 bytes long.
  auto allocator = TComPtr<IMemAllocator>(new CMemAllocator("stray", nullptr));
  ALLOCATOR_PROPERTIES properties{1, 2 * kWidth * kHeight, 1, 0}, granted{};
  ASSERT_EQ(allocator->SetProperties(&properties, &granted), S_OK);
  ASSERT_EQ(allocator->Commit(), S_OK);
  TComPtr<IMediaSample> stray;
  ASSERT_EQ(allocator->GetBuffer(stray.Receive(), nullptr, nullptr, 0), S_OK);
  BYTE* data = nullptr;
  stray->GetPointer(&data);
  data[0] = 9;
  const auto input = QueryAs<IMemInputPin>(mSource->GetOnlyPin().GetConnected(), IID_IMemInputPin);
  EXPECT_EQ(input->Receive(stray.Get()), VFW_E_WRONG_STATE);
  // The test's own reference goes first, so that only one kept by the filter could still hold the
  // buffer.
  stray = nullptr;
  EXPECT_EQ(allocator->Decommit(), S_OK) << "the sample went back: nothing kept it";

  // The refusal must not outlast the stop: after a new pause, mark 4 arrives, and mark 9 does not
  // come before it.
  ASSERT_EQ(mControl->Pause(), S_OK);
  ASSERT_EQ(Push(4), S_OK);
  WaitForMarks(1);
  EXPECT_EQ(Marks(), (std::vector<BYTE>{4}));
}

}  // namespace
