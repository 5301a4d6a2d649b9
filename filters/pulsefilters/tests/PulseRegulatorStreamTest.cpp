// The regulator's own handling of a stream pushed by hand: flushes and new segments, the
// first sample's type, the copies that fill further slots (interlaced ones, and a downstream that
// changes samples in place), and the allocator it asks for.
#include <vector>

#include "filtertests/PushFilters.h"
#include "dshowbase/CMediaType.h"
#include "filters/PulseFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "mediatypes/UDirectShowUtils.h"
#include "pulsefilters/UVideoFormat.h"

namespace {

// A line is 2 * 8 = 16 bytes and a frame 64.
constexpr USHORT kWidth = 8;
constexpr USHORT kHeight = 4;
constexpr REFERENCE_TIME kFrame = 400000;

// A YUY2 VIDEOINFOHEADER2 type of kWidth x kHeight at 25 frames per second.
CMediaType VideoType(DWORD interlaceFlags) {
  CMediaType type(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo2(&type, kYuy2, true, kWidth, kHeight);
  // The cast holds only because MakeVideoInfo2 has just laid out a format block of this kind.
  auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(type.Format());
  info->AvgTimePerFrame = kFrame;
  info->dwInterlaceFlags = interlaceFlags;
  return type;
}

// A frame whose line i holds the byte i + 1 (the first byte of the frame is the push's mark).
std::vector<BYTE> Lines() {
  std::vector<BYTE> frame(2u * kWidth * kHeight);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>(i / (2 * kWidth) + 1);
  return frame;
}

// Pushes on the test's own thread and reads the capture right after each push, with no waiting:
// the regulator is expected to have delivered by the time Push returns. What is missing from the
// capture then is held back or dropped.
class PulseRegulatorStreamTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_PULSE_FILTERS}); }

  // The interlace flags are part of the source's type, so they have to be chosen before the pins
  // connect. `buffers` is what the source asks of its allocator.
  void Build(bool regulate, DWORD interlaceFlags = 0, LONG buffers = 4) {
    mSource = TComPtr<CPushSource>(new CPushSource(VideoType(interlaceFlags), buffers));
    mCapture = TComPtr<CCaptureSink>(new CCaptureSink);
    mRegulator = Add(CLSID_PulseRegulatorFilter, u"Pulse Regulator");
    mSettings = QueryAs<IPulseRegulator>(mRegulator.Get(), IID_IPulseRegulator);
    ASSERT_EQ(mGraph->AddFilter(mSource.Get(), u"Push"), S_OK);
    ASSERT_EQ(mGraph->AddFilter(mCapture.Get(), u"Capture"), S_OK);
    ASSERT_EQ(mSettings->SetFrameRate(25), S_OK);
    ASSERT_EQ(mSettings->SetRegulate(regulate), S_OK);
    Chain({mSource.Get(), mRegulator.Get(), mCapture.Get()});
    ASSERT_EQ(mControl->Pause(), S_OK);
  }
  HRESULT Push(REFERENCE_TIME start, REFERENCE_TIME stop, BYTE mark) {
    return mSource->GetOnlyPin().Push(start, stop, mark, Lines());
  }
  // Begin and end of a flush, from upstream as a seek makes them.
  void Flush() {
    // The regulator's input pin, since the flush has to enter where the samples do.
    IPin* input = mSource->GetOnlyPin().GetConnected();
    ASSERT_EQ(input->BeginFlush(), S_OK);
    ASSERT_EQ(input->EndFlush(), S_OK);
  }
  std::vector<BYTE> Marks() {
    std::vector<BYTE> marks;
    for (const SCaptured& sample : mCapture->GetOnlyPin().Captured()) marks.push_back(sample.data.at(0));
    return marks;
  }

  TComPtr<CPushSource> mSource;
  TComPtr<CCaptureSink> mCapture;
  TComPtr<IBaseFilter> mRegulator;
  TComPtr<IPulseRegulator> mSettings;
};

TEST_F(PulseRegulatorStreamTest, AFlushDropsTheSampleHeldFromBeforeIt) {
  // In pass mode a sample is held until the next one's start gives its stop, so one push alone
  // leaves a sample inside the regulator.
  Build(false);
  ASSERT_EQ(Push(8 * kFrame, 9 * kFrame, 1), S_OK);
  Flush();
  ASSERT_EQ(Push(0, kFrame, 2), S_OK);
  // This push only serves to release mark 2; mark 3 is then the one held, which is why it is not
  // among the marks.
  ASSERT_EQ(Push(kFrame, 2 * kFrame, 3), S_OK);
  const std::vector<SCaptured> captured = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(Marks(), (std::vector<BYTE>{2})) << "the sample of the old position never comes out";
  EXPECT_EQ(captured[0].start, 0);
  EXPECT_EQ(captured[0].stop, kFrame);
}

TEST_F(PulseRegulatorStreamTest, AfterAFlushTheGridStartsAgain) {
  Build(true);
  ASSERT_EQ(Push(0, kFrame, 1), S_OK);
  ASSERT_EQ(Push(kFrame, 2 * kFrame, 2), S_OK);
  Flush();
  // Slots 0 and 1 are already filled by the first two pushes. A grid that went on across the flush
  // would have no place for a frame starting at 0 and would drop it.
  ASSERT_EQ(Push(0, kFrame, 3), S_OK);
  const std::vector<SCaptured> captured = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(Marks(), (std::vector<BYTE>{1, 2, 3})) << "the first frame after seeking back is kept";
  EXPECT_EQ(captured[2].start, 0);
}

TEST_F(PulseRegulatorStreamTest, ANewSegmentClosesTheHeldSampleAndPassesOn) {
  Build(false);
  ASSERT_EQ(Push(0, kFrame, 1), S_OK);
  ASSERT_EQ(Push(kFrame, 2 * kFrame, 2), S_OK);
  // Mark 2 is still held here, waiting for a successor. The new segment's times start again at 0,
  // so the next sample cannot serve as one: its start would put mark 2's stop at 0, before its own
  // start of 400000.
  ASSERT_EQ(mSource->GetOnlyPin().DeliverNewSegment(0, 10 * kFrame, 1.0), S_OK);
  ASSERT_EQ(Push(0, kFrame, 3), S_OK);
  // Mark 3 has no successor either, so it takes the end of the stream to bring it out.
  ASSERT_EQ(mSource->GetOnlyPin().DeliverEndOfStream(), S_OK);
  const std::vector<SCaptured> captured = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(Marks(), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(captured[1].start, kFrame);
  EXPECT_EQ(captured[1].stop, 2 * kFrame) << "closed with the last duration, not the new segment's start";
  EXPECT_EQ(captured[2].stop, 0) << "a lone sample of a new segment, like a lone sample of a stream, ends where it starts";
  EXPECT_EQ(mCapture->GetOnlyPin().Ends(), 1);
}

TEST_F(PulseRegulatorStreamTest, TheFirstSampleBringsTheRetimedType) {
  Build(true);
  ASSERT_EQ(Push(0, kFrame, 1), S_OK);
  ASSERT_EQ(Push(kFrame, 2 * kFrame, 2), S_OK);
  const std::vector<SCaptured> captured = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(captured.size(), 2u);
  // A media type on a sample announces a change of format to the downstream. It is due once, with
  // the first sample, and repeating it would announce a change that did not happen.
  EXPECT_TRUE(captured[0].typed);
  EXPECT_FALSE(captured[1].typed);
}

// One kind of interlacing and what the first two lines of a copy should hold after it.
struct SFieldCase {
  const char* name;
  DWORD flags;
  BYTE line0, line1;  // of the copies (the original keeps 1 and 2)
};

const SFieldCase kFields[] = {
    {"first field first: the first field is kept", AMINTERLACE_IsInterlaced | AMINTERLACE_Field1First, 1, 1},
    {"second field first: the second field is kept", AMINTERLACE_IsInterlaced, 2, 2},
    {"one field a sample: nothing to remove", AMINTERLACE_IsInterlaced | AMINTERLACE_1FieldPerSample, 1, 2},
    {"progressive", 0, 1, 2},
};

TEST_F(PulseRegulatorStreamTest, CopiesOfAnInterlacedFrameAreProgressive) {
  for (const SFieldCase& test : kFields) {
    SCOPED_TRACE(test.name);
    Build(true, test.flags);
    ASSERT_EQ(Push(0, 3 * kFrame, 1), S_OK) << "one frame for three slots";
    const std::vector<SCaptured> captured = mCapture->GetOnlyPin().Captured();
    ASSERT_EQ(captured.size(), 3u);
    const std::size_t line = 2u * kWidth;
    for (std::size_t i = 0; i < captured.size(); ++i) {
      const std::vector<BYTE>& data = captured[i].data;
      ASSERT_EQ(data.size(), line * kHeight) << i;
      EXPECT_EQ(captured[i].start, static_cast<REFERENCE_TIME>(i) * kFrame) << i;
      // Only slot 0 gets the original; slots 1 and 2 get copies. Byte 1 is read because byte 0
      // holds the mark.
      EXPECT_EQ(data[1], i == 0 ? 1 : test.line0) << i;
      EXPECT_EQ(data[line + 1], i == 0 ? 2 : test.line1) << i << ": the original keeps both fields";
    }
    // Each case needs a source type of its own, so the graph is emptied for the next Build,
    // stopped first so that the pins can disconnect.
    mControl->Stop();
    // The casts give the list one element type; the source and the sink are held by their own
    // classes.
    for (IBaseFilter* filter : {static_cast<IBaseFilter*>(mSource.Get()), mRegulator.Get(),
                                static_cast<IBaseFilter*>(mCapture.Get())})
      mGraph->RemoveFilter(filter);
  }
}

TEST_F(PulseRegulatorStreamTest, ADownstreamChangeInPlaceNeverReachesTheCopies) {
  Build(true);
  // From now on the sink alters each sample after it has recorded it. A copy taken from the
  // delivered sample, and not from the frame as it came in, would show that damage.
  mCapture->GetOnlyPin().SpoilAfterCapture();
  ASSERT_EQ(Push(0, 3 * kFrame, 1), S_OK) << "one frame for three slots";
  // The second frame shows that what is kept for copies is renewed: slots 3 and 4 must hold mark 2
  // and nothing of mark 1.
  ASSERT_EQ(Push(3 * kFrame, 5 * kFrame, 2), S_OK) << "one frame for two slots";
  const std::vector<SCaptured> captured = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(captured.size(), 5u);
  std::vector<BYTE> frame = Lines();
  for (std::size_t i = 0; i < captured.size(); ++i) {
    // Slots 0 to 2 come from the first push, 3 and 4 from the second; apart from the mark the
    // frames are alike.
    frame[0] = i < 3 ? 1 : 2;
    EXPECT_EQ(captured[i].data, frame) << i << ": the copies were made before the sample went on";
    EXPECT_EQ(captured[i].start, static_cast<REFERENCE_TIME>(i) * kFrame) << i;
  }
}

TEST_F(PulseRegulatorStreamTest, AOneBufferAllocatorIsGivenEnoughForThreeSlots) {
  // The source asks for a single buffer, so whatever lies above one was added for the regulator.
  // With too few, the push below would wait for a buffer that its own sample occupies.
  Build(true, 0, 1);
  ALLOCATOR_PROPERTIES properties{};
  ASSERT_EQ(mSource->GetOnlyPin().Allocator()->GetProperties(&properties), S_OK);
  EXPECT_GE(properties.cBuffers, 3) << "the sample, the copy for the last slot and one for the slot between";
  ASSERT_EQ(Push(0, 3 * kFrame, 1), S_OK) << "the copies find a buffer";
  EXPECT_EQ(mCapture->GetOnlyPin().Captured().size(), 3u);
}

TEST_F(PulseRegulatorStreamTest, AStopLetsGoOfTheHeldSample) {
  Build(false);
  ASSERT_EQ(Push(0, kFrame, 1), S_OK);
  // Mark 1 is held when the graph stops. Had it survived, the first push after the pause would
  // bring it out ahead of mark 2.
  ASSERT_EQ(mControl->Stop(), S_OK);
  ASSERT_EQ(mControl->Pause(), S_OK);
  ASSERT_EQ(Push(0, kFrame, 2), S_OK);
  ASSERT_EQ(Push(kFrame, 2 * kFrame, 3), S_OK);
  EXPECT_EQ(Marks(), (std::vector<BYTE>{2})) << "the sample held at the stop went with it";
}

TEST_F(PulseRegulatorStreamTest, SettingsAndQueries) {
  Build(true);
  EXPECT_EQ(mSettings->SetFrameRate(0), E_INVALIDARG);
  EXPECT_EQ(mSettings->SetFrameRate(-25), E_INVALIDARG);
  // Starts apart from the expected 25, so the value has to come from GetFrameRate.
  double rate = 0;
  EXPECT_EQ(mSettings->GetFrameRate(&rate), S_OK);
  EXPECT_EQ(rate, 25) << "a refused rate changes nothing";
  EXPECT_EQ(mSettings->GetFrameRate(nullptr), E_POINTER);
  const TComPtr<IPulseRegulator> properties =
      QueryAs<IPulseRegulator>(mRegulator.Get(), IID_IPulseRegulatorProperties);
  // Equal pointers mean that a caller using either id reaches the same settings.
  EXPECT_EQ(properties.Get(), mSettings.Get()) << "one table under both ids";
  const TComPtr<ISpecifyPropertyPages> pages =
      QueryAs<ISpecifyPropertyPages>(mRegulator.Get(), IID_ISpecifyPropertyPages);
  ASSERT_TRUE(pages);
  CAUUID list{};
  ASSERT_EQ(pages->GetPages(&list), S_OK);
  ASSERT_EQ(list.cElems, 1u);
  EXPECT_EQ(list.pElems[0], CLSID_PulseRegulatorPage);
  // GetPages allocates the array with the COM task allocator and leaves it to the caller to free.
  CoTaskMemFree(list.pElems);
  EXPECT_EQ(mRegulator->QueryInterface(IID_IPulseRegulator, nullptr), E_POINTER);
}

}  // namespace
