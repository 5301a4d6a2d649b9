// The bitmap-fed source pin in a real graph: a small source whose frames a DC feeder draws,
// connected to the test module's counting sink. Its type checks, the feeder set up from the
// connection, the one buffer of the type's size, and the frames delivered.
#include <cstring>

#include "dshow/Formats.h"
#include "dshowbase/CMemAllocator.h"
#include "filtertests/FilterGraphTest.h"
#include "mediatypes/UDirectShowUtils.h"
#include "sourcebase/CSourcePin.h"
#include "winkit/CDcBitmapFeeder.h"

namespace {

constexpr LONG kFrames = 12;
constexpr REFERENCE_TIME kFrameTime = 400000;

// A 64 x 48 video type of the colour, in a VIDEOINFOHEADER (or a VIDEOINFOHEADER2).
bool MakeVideoType(CMediaType* type, EColorFormat color, bool topDown, bool second = false) {
  type->SetType(&MEDIATYPE_Video);
  return second ? UDirectShowUtils::MakeVideoInfo2(type, color, topDown, 64, 48)
                : UDirectShowUtils::MakeVideoInfo(type, color, topDown, 64, 48);
}

// Offers one RGB24 type of 64 x 48 (top-down when asked); each frame is painted through the
// feeder's DC in a shade of its number, which also stands in the first four bytes (what the
// counting sink reads).
class CFeederPin final : public CSourcePin {
 public:
  CFeederPin(CSource* filter, HRESULT* phr, bool topDown)
      : CSourcePin("feeder pin", phr, filter, u"Video"), mTopDown(topDown) {}

  CBitmapFeeder* GetFeeder() override { return &mFeeder; }
  HRESULT GetMediaType(CMediaType* type) override {
    return MakeVideoType(type, kRgb24, mTopDown) ? S_OK : E_FAIL;
  }

  CDcBitmapFeeder mFeeder;

 protected:
  HRESULT OnThreadStartPlay() override {
    mFrame = 0;
    return S_OK;
  }
  HRESULT FillBuffer(IMediaSample* sample) override {
    if (mFrame == kFrames) return S_FALSE;
    unsigned char* bits = mFeeder.GetBuffer();
    if (!bits) return E_OUTOFMEMORY;
    HDC dc = mFeeder.GetDc();
    const HGDIOBJ saved = SelectObject(dc, mFeeder.GetBitmap());
    const RECT all{0, 0, 64, 48};
    HBRUSH brush = CreateSolidBrush(RGB(mFrame * 20, 0, 0));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, saved);
    std::memcpy(bits, &mFrame, sizeof mFrame);
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    const LONG size = static_cast<LONG>(mFeeder.GetBufferSize());
    if (sample->GetSize() < size) return E_UNEXPECTED;
    std::memcpy(data, bits, size);
    sample->SetActualDataLength(size);
    REFERENCE_TIME start = mFrame * kFrameTime, stop = start + kFrameTime;
    sample->SetTime(&start, &stop);
    sample->SetSyncPoint(TRUE);
    ++mFrame;
    return S_OK;
  }

 private:
  const bool mTopDown;
  LONG mFrame = 0;
};

class CFeederSource final : public CSource {
 public:
  explicit CFeederSource(bool topDown) : CSource("feeder source", nullptr, GUID_NULL) {
    HRESULT hr = S_OK;
    mPin = new CFeederPin(this, &hr, topDown);
  }
  CFeederPin* mPin;
};

class CSourcePinTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_TEST_FILTERS}); }

  // The source, owned by the graph once added (and by mHeld until the test ends).
  CFeederSource* AddSource(bool topDown) {
    auto* source = new CFeederSource(topDown);
    mHeld = TComPtr<IBaseFilter>(source);
    EXPECT_EQ(mGraph->AddFilter(source, u"Feeder"), S_OK);
    return source;
  }

  TComPtr<IBaseFilter> mHeld;
};

TEST_F(CSourcePinTest, OnlyUncompressedRgbInAVideoInfoHeaderIsTaken) {
  struct SCase {
    const char* name;
    EColorFormat color;
    bool second;  // VIDEOINFOHEADER2
    HRESULT result;
  };
  const SCase cases[] = {{"RGB24", kRgb24, false, S_OK},      {"RGB555", kRgb555, false, S_OK},
                         {"RGB565", kRgb565, false, S_OK},    {"RGB32", kRgb32, false, S_OK},
                         {"ARGB32", kRgba32, false, S_OK},    {"RGB24 in VIDEOINFOHEADER2", kRgb24, true, E_FAIL},
                         {"RGB8", kRgb8, false, E_FAIL},      {"YUY2", kYuy2, false, E_FAIL},
                         {"YV12", kYv12, false, E_FAIL}};
  CFeederSource* source = AddSource(false);
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    CMediaType type;
    ASSERT_TRUE(MakeVideoType(&type, test.color, false, test.second));
    EXPECT_EQ(source->mPin->CheckMediaType(&type), test.result);
  }
  CMediaType blockless;
  ASSERT_TRUE(MakeVideoType(&blockless, kRgb24, false));
  blockless.ResetFormatBuffer();
  EXPECT_EQ(source->mPin->CheckMediaType(&blockless), E_FAIL) << "no format block";
}

TEST_F(CSourcePinTest, TheConnectionSetsTheFeederUpAndTheFramesReachTheSink) {
  for (const bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    Register({LX_TEST_FILTERS});
    CFeederSource* source = AddSource(topDown);
    mSink = Add(CLSID_LxTestCountingSink, u"Sink");
    mSinkCounts = QueryAs<ILxTestCountingSink>(mSink.Get(), IID_ILxTestCountingSink);
    ASSERT_TRUE(mSinkCounts);
    Chain({source, mSink.Get()});
    CDcBitmapFeeder& feeder = source->mPin->mFeeder;
    EXPECT_EQ(feeder.GetColor(), kRgb24);
    EXPECT_EQ(feeder.GetBitmapWidth(), 64);
    EXPECT_EQ(feeder.GetBitmapHeight(), 48) << "the height's absolute value";
    EXPECT_EQ(feeder.GetNegativeHeight(), topDown);

    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    mControl->Stop();
    const SLxSinkCounts counts = Counts();
    EXPECT_EQ(counts.samples, kFrames);
    EXPECT_EQ(counts.firstFrame, 0);
    EXPECT_EQ(counts.lastFrame, kFrames - 1);
    EXPECT_EQ(counts.gaps, 0);
    const std::vector<SLxSinkSample> samples = Samples();
    ASSERT_EQ(samples.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(samples.back().length, 64 * 3 * 48);
    EXPECT_EQ(samples.back().start, (kFrames - 1) * kFrameTime);
    EXPECT_GE(samples.back().size, 64 * 3 * 48);
    mHeld = nullptr;
  }
}

// An allocator that grants what it is asked less a byte, or refuses outright.
class CShortAllocator final : public CMemAllocator {
 public:
  CShortAllocator(LONG shortBy, HRESULT result) : CMemAllocator("short", nullptr), mShortBy(shortBy), mResult(result) {}
  HRESULT SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override {
    asked = *request;
    if (FAILED(mResult)) return mResult;
    *actual = *request;
    actual->cbBuffer -= mShortBy;
    return S_OK;
  }
  ALLOCATOR_PROPERTIES asked{};

 private:
  const LONG mShortBy;
  const HRESULT mResult;
};

TEST_F(CSourcePinTest, OneBufferOfTheTypesSampleSizeIsAskedForAndLessFails) {
  CFeederSource* source = AddSource(false);
  struct SCase {
    LONG shortBy;
    HRESULT allocator;
    HRESULT result;
  };
  for (const SCase test : {SCase{0, S_OK, S_OK}, SCase{1, S_OK, E_FAIL}, SCase{0, E_OUTOFMEMORY, E_FAIL}}) {
    SCOPED_TRACE(test.shortBy);
    CShortAllocator allocator(test.shortBy, test.allocator);
    allocator.NonDelegatingAddRef();
    ALLOCATOR_PROPERTIES properties{4, 0, 1, 0};
    EXPECT_EQ(source->mPin->DecideBufferSize(&allocator, &properties), test.result);
    EXPECT_EQ(allocator.asked.cBuffers, 1);
    EXPECT_EQ(allocator.asked.cbBuffer, 64 * 3 * 48);
  }
}

}  // namespace
