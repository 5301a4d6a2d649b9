// The audio indicator: the types of its two pins, and runs by hand from a pushing source into a
// capturing sink: one frame with its times for each buffer, the end of the stream after the
// last, a stop that ends the worker with no audio at all, and nothing kept from a stopped graph.
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "filters/VideoFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "filtertests/PushFilters.h"
#include "mediatypes/UDirectShowUtils.h"
#include "testsupport/Deadlines.h"
#include "videofilters/CAudioIndicatorFilter.h"

namespace {

constexpr USHORT kBarWidth = 4;
// 4410 sample frames of 4 bytes make 17640 bytes, which matches the kTenth step between the times
// PushBuffer gives.
constexpr LONG kAudioBytes = 4410 * 4;  // 0.1 s of 44.1 kHz stereo 16-bit

// Only the subtype varies between callers; rate, channels and bits are the same, so a refusal in
// the input test comes down to the subtype.
CMediaType Pcm(const GUID& subtype = MEDIASUBTYPE_PCM) {
  CMediaType type(&MEDIATYPE_Audio);
  type.SetSubtype(&subtype);
  UDirectShowUtils::MakeAudioInfo(&type, 44100, 2, 16);
  return type;
}

TComPtr<CAudioIndicatorFilter> MakeIndicator() {
  HRESULT hr = S_OK;
  // CreateInstance returns the common CUnknown base, so the cast back is needed to reach the
  // filter's own GetPin.
  auto filter = TComPtr<CAudioIndicatorFilter>(
      static_cast<CAudioIndicatorFilter*>(CAudioIndicatorFilter::CreateInstance(nullptr, &hr)));
  EXPECT_EQ(hr, S_OK);
  return filter;
}

TEST(CAudioIndicatorFilterTest, TheInputTakesPcmOnly) {
  const auto filter = MakeIndicator();
  CBasePin* input = filter->GetPin(0);
  ASSERT_TRUE(input);
  EXPECT_EQ(filter->GetPin(0), input) << "made once";
  const CMediaType pcm = Pcm(), floats = Pcm(MEDIASUBTYPE_IEEE_FLOAT), mp3 = Pcm(MEDIASUBTYPE_MP3);
  EXPECT_EQ(input->CheckMediaType(&pcm), S_OK);
  EXPECT_EQ(input->CheckMediaType(&floats), E_FAIL);
  EXPECT_EQ(input->CheckMediaType(&mp3), E_FAIL);
  EXPECT_EQ(filter->GetPin(2), nullptr);
}

TEST(CAudioIndicatorFilterTest, TheOutputOffersFourRgbTypesAndTakesItsColour) {
  const auto filter = MakeIndicator();
  CBasePin* output = filter->GetPin(1);
  ASSERT_TRUE(output);
  // The pin offers more than it accepts: the RGB24 types are listed, but CheckMediaType refuses
  // them while the colour is RGB32.
  const struct {
    GUID subtype;
    bool topDown;
    HRESULT accepted;  // the indicator's colour is RGB32
  } offered[] = {{MEDIASUBTYPE_RGB32, false, S_OK},
                 {MEDIASUBTYPE_RGB32, true, S_OK},
                 {MEDIASUBTYPE_RGB24, false, E_FAIL},
                 {MEDIASUBTYPE_RGB24, true, E_FAIL}};
  for (int position = 0; position < 4; ++position) {
    SCOPED_TRACE(position);
    CMediaType type;
    ASSERT_EQ(output->GetMediaType(position, &type), S_OK);
    EXPECT_EQ(type.subtype, offered[position].subtype);
    ASSERT_EQ(type.formattype, FORMAT_VideoInfo);
    const auto& info = *reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
    EXPECT_EQ(info.bmiHeader.biWidth, kBarWidth);
    // The sign of the height is all that tells a top-down bitmap from a bottom-up one of the same
    // size.
    EXPECT_EQ(info.bmiHeader.biHeight, offered[position].topDown ? -256 : 256);
    EXPECT_EQ(info.rcTarget.right, kBarWidth);
    EXPECT_EQ(info.rcTarget.bottom, 256);
    // 5000000 units of 100 ns are half a second, so two frames a second.
    EXPECT_EQ(info.AvgTimePerFrame, 5000000);
    // The factor 16 is 8 bits per byte times two frames a second.
    EXPECT_EQ(info.dwBitRate, info.bmiHeader.biSizeImage * 16);
    EXPECT_EQ(output->CheckMediaType(&type), offered[position].accepted);
  }
  CMediaType type;
  // Running past the list is a success code that ends an enumeration, whereas a negative position
  // is an error.
  EXPECT_EQ(output->GetMediaType(4, &type), VFW_S_NO_MORE_ITEMS);
  EXPECT_EQ(output->GetMediaType(-1, &type), E_INVALIDARG);

  CMediaType info2(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo2(&info2, kRgb32, true, kBarWidth, 256);
  reinterpret_cast<VIDEOINFOHEADER2*>(info2.Format())->bmiHeader.biHeight = -256;
  EXPECT_EQ(output->CheckMediaType(&info2), S_OK) << "a top-down VIDEOINFOHEADER2";
  // Same colour and width as an accepted type, so the refusal must come from the height of 128
  // instead of 256.
  CMediaType shorter(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo(&shorter, kRgb32, true, kBarWidth, 128);
  EXPECT_EQ(output->CheckMediaType(&shorter), E_FAIL);
}

class AudioIndicatorRunTest : public FilterGraphTest {
 protected:
  // Registration comes first because the indicator is created from its CLSID. The source and sink
  // are made directly and kept as their own classes, so that tests can push buffers and read what
  // was captured.
  void SetUp() override {
    Register({LX_VIDEO_FILTERS});
    mPush = TComPtr<CPushSource>(new CPushSource(Pcm(), 4));
    mCapture = TComPtr<CCaptureSink>(new CCaptureSink);
    mIndicator = Add(CLSID_AudioIndicatorFilter, u"Audio Indicator");
    ASSERT_EQ(mGraph->AddFilter(mPush.Get(), u"Push"), S_OK);
    ASSERT_EQ(mGraph->AddFilter(mCapture.Get(), u"Capture"), S_OK);
    Chain({mPush.Get(), mIndicator.Get(), mCapture.Get()});
  }
  HRESULT PushBuffer(int index) {
    // Buffer 5 runs from 5000000 to 6000000, that is 0.5 s to 0.6 s. Filling with 0x40 makes every
    // 16-bit sample 0x4040, a steady level that is not silence.
    return mPush->GetOnlyPin().Push(index * kTenth, (index + 1) * kTenth, 0, std::vector<BYTE>(kAudioBytes, 0x40));
  }
  // Waits for the captured frames and the ends of stream; false past the suite's deadline.
  bool WaitFor(std::size_t frames, int ends) {
    // The comparisons accept more than was asked for, so a surplus frame does not hang the wait;
    // the tests check the exact count afterwards.
    return WaitUntil([&] { return mCapture->GetOnlyPin().Captured().size() >= frames && mCapture->GetOnlyPin().Ends() >= ends; });
  }
  // Stops the graph on a thread of its own: a worker that never ends would hold it for ever.
  bool StopsWithinAMinute() {
    // The thread is detached and only the future is kept, so a stop that hangs fails the test. A
    // future from std::async would block in its destructor instead.
    std::packaged_task<HRESULT()> stop([this] { return mControl->Stop(); });
    std::future<HRESULT> stopped = stop.get_future();
    std::thread(std::move(stop)).detach();
    // get() is reached only once the result is ready; called earlier, it would wait without limit.
    return stopped.wait_for(std::chrono::seconds(60)) == std::future_status::ready && stopped.get() == S_OK;
  }

  // Reference times count 100 ns units, so this is 0.1 s.
  static constexpr REFERENCE_TIME kTenth = 1000000;
  TComPtr<CPushSource> mPush;
  TComPtr<CCaptureSink> mCapture;
  TComPtr<IBaseFilter> mIndicator;
};

TEST_F(AudioIndicatorRunTest, EachBufferGivesOneFrameWithItsTimesThenTheStreamEnds) {
  // A paused graph already passes samples along, so the test needs no running clock.
  ASSERT_EQ(mControl->Pause(), S_OK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PushBuffer(i), S_OK);
  // The end is sent straight after the last buffer, while levels may still be waiting for the
  // worker; they must come out ahead of it.
  ASSERT_EQ(mPush->GetOnlyPin().DeliverEndOfStream(), S_OK);
  ASSERT_TRUE(WaitFor(3, 1));
  const std::vector<SCaptured> frames = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(frames.size(), 3u) << "the levels queued before the end are all delivered";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[i].start, i * kTenth);
    EXPECT_EQ(frames[i].stop, (i + 1) * kTenth);
    // 4 pixels by 256 lines by 4 bytes gives 4096.
    EXPECT_EQ(frames[i].data.size(), kBarWidth * 256 * 4u) << "an RGB32 bar";
  }
  EXPECT_EQ(mCapture->GetOnlyPin().Ends(), 1);
}

TEST_F(AudioIndicatorRunTest, AStopEndsTheWorkerThatHadNoAudio) {
  // Nothing is pushed, so the worker has no level to deliver when the stop arrives and must still
  // finish.
  ASSERT_EQ(mControl->Pause(), S_OK);
  EXPECT_TRUE(StopsWithinAMinute());
  EXPECT_TRUE(mCapture->GetOnlyPin().Captured().empty());
}

TEST_F(AudioIndicatorRunTest, AudioReceivedWhileStoppedIsRefusedAndNeverReplayed) {
  ASSERT_EQ(mControl->Pause(), S_OK);
  ASSERT_EQ(PushBuffer(0), S_OK);
  // Waits until the first frame is through, so that no audio of the first run is still on its way
  // when the graph stops.
  ASSERT_TRUE(WaitFor(1, 0));
  ASSERT_TRUE(StopsWithinAMinute());

  // The stray sample needs an allocator of its own, since stopping the graph decommits the one
  // used for streaming.
  auto allocator = TComPtr<IMemAllocator>(new CMemAllocator("stray", nullptr));
  ALLOCATOR_PROPERTIES properties{1, kAudioBytes, 1, 0}, granted{};
  ASSERT_EQ(allocator->SetProperties(&properties, &granted), S_OK);
  ASSERT_EQ(allocator->Commit(), S_OK);
  TComPtr<IMediaSample> stray;
  ASSERT_EQ(allocator->GetBuffer(stray.Receive(), nullptr, nullptr, 0), S_OK);
  const auto input = QueryAs<IMemInputPin>(PinOf(mIndicator.Get(), PINDIR_INPUT).Get(), IID_IMemInputPin);
  ASSERT_TRUE(input);
  // The sample goes straight to the input pin, bypassing the source, to show that the pin itself
  // refuses audio while stopped.
  EXPECT_EQ(input->Receive(stray.Get()), VFW_E_WRONG_STATE);
  // The sample is released before Decommit, which can then free the memory at once instead of
  // waiting for an outstanding buffer.
  stray = nullptr;
  allocator->Decommit();

  // Drops the first run's frame, so that the count below covers the new run alone.
  mCapture->GetOnlyPin().Forget();
  ASSERT_EQ(mControl->Pause(), S_OK);
  // Index 5 gives a start time that the first run never used, so a replayed buffer could not pass
  // for this one.
  ASSERT_EQ(PushBuffer(5), S_OK);
  ASSERT_EQ(mPush->GetOnlyPin().DeliverEndOfStream(), S_OK);
  ASSERT_TRUE(WaitFor(1, 2));
  const std::vector<SCaptured> frames = mCapture->GetOnlyPin().Captured();
  ASSERT_EQ(frames.size(), 1u) << "only the buffer of the new run";
  EXPECT_EQ(frames[0].start, 5 * kTenth);
}

}  // namespace
