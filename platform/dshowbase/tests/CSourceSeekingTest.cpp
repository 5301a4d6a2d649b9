/*
 * Checks seeking at both ends of a graph: a source whose pins share one seeking object, and a
 * pass-through that spreads a call over several upstream peers. A seek on a running source flushes
 * its streams and starts them again, and the tests look at the first frame and the segment each
 * sink gets afterwards. The streams run on worker threads, so a test waits for a condition on a
 * sink's record instead of expecting it straight after a call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestFilters.h"

namespace {

constexpr LONGLONG kFrame = 400000;  // the counting source's frame time

// The result stays null if the pin refuses, and otherwise carries a reference the caller must
// release.
IMediaSeeking* SeekingOf(IPin* object) {
  IMediaSeeking* seeking = nullptr;
  object->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking));
  return seeking;
}

// The first frame a sink got after its last flush began, or -1.
int FirstFrameAfterFlush(CSinkPin& sink) {
  int frame = -1;
  sink.WaitUntil([&] {
    // The search runs backwards to find the last flush, and the count runs on from there to the
    // front of the record. The number of samples before the flush is then the index of the first
    // one after it: for sample, sample, begin-flush, sample it is 2. This needs one entry in
    // samples for each sample event.
    const auto flush = std::find(sink.events.rbegin(), sink.events.rend(), "begin-flush");
    if (flush == sink.events.rend()) return false;
    const auto before = std::count(flush, sink.events.rend(), "sample");
    // Nothing has arrived since the flush yet, so the wait goes on.
    if (static_cast<std::size_t>(before) >= sink.samples.size()) return false;
    frame = sink.samples[static_cast<std::size_t>(before)].data.at(0);
    return true;
  });
  return frame;
}

// A seekable counting source with two pins, each delivering to a sink of its own.
class CSourceSeekingTest : public ::testing::Test {
 protected:
  CSourceSeekingTest() : mSource(new CCountingSource(nullptr, true)), mSecond(new CCountingStream(nullptr, mSource.get())) {
    // A count of -1 lets the streams run without end, so they are still delivering when a seek
    // comes.
    for (CCountingStream* stream : Streams()) stream->frames = -1;
    mSource->SourceSeeking()->SetDuration(1000 * kFrame);
  }
  ~CSourceSeekingTest() override {
    for (auto* sink : {mSinkA.get(), mSinkB.get()}) sink->Stop();
    mSource->Stop();
    DisconnectPins(mSource->Stream(), &mSinkA->Pin());
    DisconnectPins(mSecond, &mSinkB->Pin());
  }

  std::vector<CCountingStream*> Streams() { return {mSource->Stream(), mSecond}; }
  void Start() {
    ASSERT_EQ(ConnectPins(mSource->Stream(), &mSinkA->Pin()), S_OK);
    ASSERT_EQ(ConnectPins(mSecond, &mSinkB->Pin()), S_OK);
    // The sinks are made ready first, because pausing the source starts the workers, which deliver
    // at once.
    ASSERT_EQ(mSinkA->Pause(), S_OK);
    ASSERT_EQ(mSinkB->Pause(), S_OK);
    ASSERT_EQ(mSource->Pause(), S_OK);
  }
  // Goes in through the second pin, so an effect on the first stream can only have come by way of
  // the shared seeking object. The stop position is left alone.
  HRESULT SeekThroughSecondPin(LONGLONG position) {
    IMediaSeeking* seeking = SeekingOf(mSecond);
    const HRESULT hr = seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    seeking->Release();
    return hr;
  }

  // Comes before mSecond, which is initialised with this filter as its owner.
  Held<CCountingSource> mSource;
  CCountingStream* mSecond;  // the source deletes it
  Held<CSinkFilter> mSinkA{new CSinkFilter};
  Held<CSinkFilter> mSinkB{new CSinkFilter};
};

TEST_F(CSourceSeekingTest, EveryPinAnswersWithTheFiltersOneSeeking) {
  IMediaSeeking* first = SeekingOf(mSource->Stream());
  IMediaSeeking* second = SeekingOf(mSecond);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, static_cast<IMediaSeeking*>(mSource->SourceSeeking()));
  first->Release();
  second->Release();
  // A source made without the seekable argument has no seeking object, so its pin refuses the
  // interface.
  Held<CCountingSource> plain(new CCountingSource);
  IMediaSeeking* none = nullptr;
  EXPECT_EQ(plain->Stream()->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
}

TEST_F(CSourceSeekingTest, ASeekThroughOnePinRestartsEveryStreamAtTheNewStart) {
  Start();
  // Both streams must be well past their first frame, or a restart could not be told from the
  // original start.
  for (auto* sink : {&mSinkA->Pin(), &mSinkB->Pin()}) sink->WaitUntil([&] { return sink->samples.size() >= 3; });
  ASSERT_EQ(SeekThroughSecondPin(10 * kFrame), S_OK);
  for (auto* sink : {&mSinkA->Pin(), &mSinkB->Pin()}) {
    EXPECT_EQ(FirstFrameAfterFlush(*sink), 10);
    // The sink's record changes on the streaming thread: it is read under the sink's lock.
    REFERENCE_TIME segmentStart = -1;
    sink->WaitUntil([&] {
      segmentStart = sink->SegmentStart();
      // The count covers the whole record, so the seek must send exactly one segment and the first
      // start none.
      return std::count(sink->events.begin(), sink->events.end(), "segment") == 1;
    });
    EXPECT_EQ(segmentStart, 10 * kFrame);
  }
}

TEST_F(CSourceSeekingTest, WhileStoppedASeekIsKeptForTheNextStart) {
  // Nothing is connected and no worker runs yet, so there is no stream to flush. The position has
  // to wait in the seeking object until Start.
  ASSERT_EQ(SeekThroughSecondPin(7 * kFrame), S_OK);
  Start();
  for (auto* sink : {&mSinkA->Pin(), &mSinkB->Pin()}) {
    // Both variables begin with values that fail the checks below, in case the condition never
    // comes true.
    int first = -1;
    bool flushed = true;
    sink->WaitUntil([&] {
      if (sink->samples.empty()) return false;
      first = sink->samples[0].data.at(0);
      flushed = std::find(sink->events.begin(), sink->events.end(), "begin-flush") != sink->events.end();
      return true;
    });
    EXPECT_EQ(first, 7);
    EXPECT_FALSE(flushed);
  }
}

TEST_F(CSourceSeekingTest, PositionsAreAbsoluteRelativeOrIncrementalAndChecked) {
  IMediaSeeking* seeking = SeekingOf(mSecond);
  LONGLONG start = 100, stop = 500;
  ASSERT_EQ(seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, &stop, AM_SEEKING_AbsolutePositioning), S_OK);
  start = 50;
  stop = 20;
  // Relative adds to the old position of the same kind, so the start is 100 + 50 = 150.
  // Incremental counts the stop from that start, 150 + 20 = 170, where relative would have given
  // 520. ReturnTime writes the absolute results back into the arguments.
  ASSERT_EQ(seeking->SetPositions(&start, AM_SEEKING_RelativePositioning | AM_SEEKING_ReturnTime, &stop,
                                  AM_SEEKING_IncrementalPositioning | AM_SEEKING_ReturnTime),
            S_OK);
  EXPECT_EQ(start, 150);
  EXPECT_EQ(stop, 170) << "incremental: from the new start";
  // 150 - 200 would lie before the beginning of the stream.
  start = -200;
  EXPECT_EQ(seeking->SetPositions(&start, AM_SEEKING_RelativePositioning, nullptr, AM_SEEKING_NoPositioning), E_INVALIDARG);
  stop = 10;
  EXPECT_EQ(seeking->SetPositions(nullptr, AM_SEEKING_NoPositioning, &stop, AM_SEEKING_AbsolutePositioning), E_INVALIDARG)
      << "a stop before the start";
  LONGLONG current = 0;
  ASSERT_EQ(seeking->GetPositions(&current, &stop), S_OK);
  EXPECT_EQ(current, 150);
  EXPECT_EQ(stop, 170) << "refused positions change nothing";
  EXPECT_EQ(seeking->SetRate(0), E_INVALIDARG);
  seeking->Release();
}

TEST_F(CSourceSeekingTest, ASourceWithAFrameTimeSeeksInFramesUntilItHasNone) {
  IMediaSeeking* seeking = SeekingOf(mSecond);
  EXPECT_EQ(seeking->IsFormatSupported(&TIME_FORMAT_FRAME), S_FALSE) << "no frame time yet";
  EXPECT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_FRAME), E_INVALIDARG);
  // Frames become a valid format only once a frame time is known. The fixture's duration of 1000
  // frame times then reads as 1000.
  mSource->SourceSeeking()->SetFrameTime(kFrame);
  ASSERT_EQ(seeking->SetTimeFormat(&TIME_FORMAT_FRAME), S_OK);
  LONGLONG frames = 0;
  ASSERT_EQ(seeking->GetDuration(&frames), S_OK);
  EXPECT_EQ(frames, 1000);
  // Times between frames go to the nearest one, either side of 0.
  for (const auto& [time, frame] : {std::pair{kFrame / 2 - 1, 0LL}, std::pair{kFrame / 2, 1LL}, std::pair{-kFrame, -1LL},
                                    std::pair{-(kFrame / 2) - 1, -1LL}}) {
    LONGLONG converted = 99;
    ASSERT_EQ(seeking->ConvertTimeFormat(&converted, &TIME_FORMAT_FRAME, time, &TIME_FORMAT_MEDIA_TIME), S_OK);
    EXPECT_EQ(converted, frame) << time;
  }
  Start();
  mSinkA->Pin().WaitUntil([&] { return mSinkA->Pin().samples.size() >= 3; });
  // Counted in frames, the format now in force, so the streams restart at 12 * 400000 = 4800000.
  LONGLONG target = 12;
  ASSERT_EQ(seeking->SetPositions(&target, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  EXPECT_EQ(FirstFrameAfterFlush(mSinkA->Pin()), 12);
  EXPECT_EQ(mSinkA->Pin().SegmentStart(), 12 * kFrame) << "the streams run in media time";
  // Frames mean nothing without a frame time, so the format has to fall back by itself. The
  // position is kept and reads as 4800000 again, not as 12.
  mSource->SourceSeeking()->SetFrameTime(0);
  EXPECT_EQ(seeking->IsUsingTimeFormat(&TIME_FORMAT_MEDIA_TIME), S_OK) << "back to media time";
  LONGLONG current = 0;
  ASSERT_EQ(seeking->GetCurrentPosition(&current), S_OK);
  EXPECT_EQ(current, 12 * kFrame);
  seeking->Release();
}

// Two seekable sources and a push pin feeding three inputs of a mux-like filter, whose output
// seeks them all through a CMultiPinPosPassThru.
TEST(CMultiPinPosPassThruTest, PassesEveryCallToThePeersThatSeek) {
  Held<CCountingSource> shortOne(new CCountingSource(nullptr, true));
  Held<CCountingSource> longOne(new CCountingSource(nullptr, true));
  Held<CPushFilter> plain(new CPushFilter);
  Held<CSinkFilter> inputs[] = {Held<CSinkFilter>(new CSinkFilter), Held<CSinkFilter>(new CSinkFilter),
                                Held<CSinkFilter>(new CSinkFilter), Held<CSinkFilter>(new CSinkFilter)};
  shortOne->SourceSeeking()->SetDuration(10 * kUnitsPerSecond);
  longOne->SourceSeeking()->SetDuration(20 * kUnitsPerSecond);
  plain->Pin().offered = {VideoType(MEDIASUBTYPE_RGB8)};
  ASSERT_EQ(ConnectPins(shortOne->Stream(), &inputs[0]->Pin()), S_OK);
  ASSERT_EQ(ConnectPins(longOne->Stream(), &inputs[1]->Pin()), S_OK);
  ASSERT_EQ(ConnectPins(&plain->Pin(), &inputs[2]->Pin()), S_OK);
  // inputs[3] stays free.
  Held<CMultiPinPosPassThru> passThrough(new CMultiPinPosPassThru("mux seeking", nullptr, nullptr));
  LONGLONG duration = 0;
  EXPECT_EQ(passThrough->GetDuration(&duration), E_NOTIMPL) << "no inputs yet";
  passThrough->SetPins({&inputs[0]->Pin(), &inputs[1]->Pin(), &inputs[2]->Pin(), &inputs[3]->Pin()});
  ASSERT_EQ(passThrough->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 20 * kUnitsPerSecond) << "the longest stream";
  // Two seconds lies within both streams. Neither source is running, so the seek only sets the
  // start time that is read back below.
  LONGLONG position = 2 * kUnitsPerSecond;
  ASSERT_EQ(passThrough->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK)
      << "the input whose peer cannot seek and the free one are passed over";
  for (CCountingSource* source : {shortOne.get(), longOne.get()}) EXPECT_EQ(source->SourceSeeking()->StartTime(), position);
  // The mask goes in with the abilities asked for, and S_OK means that all of them are there.
  DWORD capabilities = AM_SEEKING_CanSeekAbsolute;
  EXPECT_EQ(passThrough->CheckCapabilities(&capabilities), S_OK);
  GUID format = GUID_NULL;
  EXPECT_EQ(passThrough->GetTimeFormat(&format), S_OK);
  EXPECT_EQ(format, TIME_FORMAT_MEDIA_TIME);
  DisconnectPins(shortOne->Stream(), &inputs[0]->Pin());
  DisconnectPins(longOne->Stream(), &inputs[1]->Pin());
  DisconnectPins(&plain->Pin(), &inputs[2]->Pin());
}

}  // namespace
