// The noise reducer: the frame it works on, from each kind of type, and a spike smoothed in the
// sample's own buffer on its way through a graph (chroma and the rest of the frame untouched).
#include <vector>

#include "filters/PulseFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "filtertests/PushFilters.h"
#include "mediatypes/UDirectShowUtils.h"
#include "pulsefilters/CNoiceReducerFilter.h"

namespace {

constexpr USHORT kWidth = 8;
constexpr USHORT kHeight = 4;
// Two bytes a pixel make 16 bytes a line and 64 a frame.
constexpr LONG kLine = 2 * kWidth;  // YUY2

CMediaType Yuy2(RECT target, bool info2) {
  CMediaType type(&MEDIATYPE_Video);
  if (info2)
    UDirectShowUtils::MakeVideoInfo2(&type, kYuy2, true, kWidth, kHeight);
  else
    UDirectShowUtils::MakeVideoInfo(&type, kYuy2, true, kWidth, kHeight);
  // The cast serves both header kinds, because rcTarget lies at the same offset in VIDEOINFOHEADER
  // and VIDEOINFOHEADER2.
  reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->rcTarget = target;
  return type;
}

TComPtr<CNoiceReducerFilter> MakeReducer() {
  HRESULT hr = S_OK;
  auto filter = TComPtr<CNoiceReducerFilter>(static_cast<CNoiceReducerFilter*>(CNoiceReducerFilter::CreateInstance(nullptr, &hr)));
  EXPECT_EQ(hr, S_OK);
  return filter;
}

// One input type and the part of its bitmap the reducer should work on. The bitmap itself stays 8
// by 4, so a mix-up of original and input size shows as soon as the target is smaller.
struct SSetupCase {
  const char* name;
  RECT target;
  bool info2;
  USHORT width, height;  // of the part reduced
};

// The expected size is right minus left by bottom minus top: {0, 0, 6, 2} gives 6 by 2. The empty
// rectangle would give 0 by 0, and there the full 8 by 4 is expected instead.
const SSetupCase kSetups[] = {
    {"an empty target is the whole bitmap", {0, 0, 0, 0}, false, kWidth, kHeight},
    {"the target rectangle of a VIDEOINFOHEADER", {0, 0, 6, 2}, false, 6, 2},
    {"the target rectangle of a VIDEOINFOHEADER2", {0, 0, 4, 3}, true, 4, 3},
};

// SetMediaType is called directly on a fresh filter for each case, so no pins need connecting and
// no set-up carries over from the case before.
TEST(CNoiceReducerFilterTest, TheReducerTakesTheFrameOfTheType) {
  for (const SSetupCase& test : kSetups) {
    SCOPED_TRACE(test.name);
    const auto filter = MakeReducer();
    const CMediaType type = Yuy2(test.target, test.info2);
    ASSERT_EQ(filter->SetMediaType(PINDIR_INPUT, &type), S_OK);
    EXPECT_EQ(filter->Reducer().GetInputColor(), kYuy2);
    EXPECT_EQ(filter->Reducer().GetOriginalWidth(), kWidth);
    EXPECT_EQ(filter->Reducer().GetOriginalHeight(), kHeight);
    EXPECT_EQ(filter->Reducer().GetInputWidth(), test.width);
    EXPECT_EQ(filter->Reducer().GetInputHeight(), test.height);
  }
}

// The audio type is set twice, once on a fresh filter and once after a video type. The first shows
// that it sets nothing up, the second that it does not clear what the video type set up.
TEST(CNoiceReducerFilterTest, ATypeWithoutVideoBlockConnectsAndKeepsTheFrame) {
  const auto filter = MakeReducer();
  CMediaType audio(&MEDIATYPE_Audio);
  audio.SetFormatType(&FORMAT_WaveFormatEx);
  EXPECT_EQ(filter->CheckInputType(&audio), S_OK);
  ASSERT_EQ(filter->SetMediaType(PINDIR_INPUT, &audio), S_OK);
  EXPECT_EQ(filter->Reducer().GetOriginalWidth(), 0) << "the initial set-up";

  const CMediaType video = Yuy2({0, 0, 0, 0}, false);
  ASSERT_EQ(filter->SetMediaType(PINDIR_INPUT, &video), S_OK);
  ASSERT_EQ(filter->SetMediaType(PINDIR_INPUT, &audio), S_OK);
  EXPECT_EQ(filter->Reducer().GetOriginalWidth(), kWidth) << "the previous set-up";
}

class NoiceReducerGraphTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_PULSE_FILTERS}); }
};

TEST_F(NoiceReducerGraphTest, ASpikeIsSmoothedInTheSampleOnItsWay) {
  const CMediaType type = Yuy2({0, 0, 0, 0}, false);
  const auto source = TComPtr<CPushSource>(new CPushSource(type, 2));
  const auto capture = TComPtr<CCaptureSink>(new CCaptureSink);
  const TComPtr<IBaseFilter> reducer = Add(CLSID_NoiceReducerFilter, u"Noice Reducer");
  ASSERT_EQ(mGraph->AddFilter(source.Get(), u"Push"), S_OK);
  ASSERT_EQ(mGraph->AddFilter(capture.Get(), u"Capture"), S_OK);
  Chain({source.Get(), reducer.Get(), capture.Get()});
  // Pausing commits the allocators, without which the source could get no buffer for Push.
  ASSERT_EQ(mControl->Pause(), S_OK);

  std::vector<BYTE> frame(kLine * kHeight);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = i % 2 ? 128 : 50;  // flat luma, grey chroma
  // The offset is 16 + 6 = 22, an even byte and therefore luma. The pixel lies off every border,
  // so it has flat neighbours on all sides.
  const size_t spike = 1 * kLine + 2 * 3;                                   // luma of pixel (3, 1)
  frame[spike] = 200;
  frame[0] = 50;  // the mark Push writes over the first byte, a luma sample like the rest
  ASSERT_EQ(source->GetOnlyPin().Push(0, 400000, 50, frame), S_OK);

  const std::vector<SCaptured> captured = capture->GetOnlyPin().Captured();
  // Stops the test here if no sample arrived, as the element is read below.
  ASSERT_EQ(captured.size(), 1u);
  std::vector<BYTE> expected = frame;
  // The spike has to vanish completely: a plain mean over 3 by 3 would leave (8 * 50 + 200) / 9,
  // about 67. Comparing the whole frame also catches any other byte that changed.
  expected[spike] = 50;
  EXPECT_EQ(captured[0].data, expected);
}

}  // namespace
