// The regulator as an object: its pins, the transform check, the output's types before it is
// connected, and the comparison of types that ignores the frame time.
#include <gtest/gtest.h>

#include "TComPtr.h"
#include "com/Runtime.h"
#include "dshow/Errors.h"
#include "mediatypes/UDirectShowUtils.h"
#include "pulsefilters/CPulseRegulatorFilter.h"
#include "pulsefilters/UVideoFormat.h"

namespace {

// Both kinds can be written through VIDEOINFOHEADER, since AvgTimePerFrame has the same offset in
// either header. The height is fixed at 240; width is a parameter so that a test can make two
// types differ in more than the frame time.
CMediaType Video(bool info2, REFERENCE_TIME frameTime, USHORT width = 320) {
  CMediaType type(&MEDIATYPE_Video);
  if (info2)
    UDirectShowUtils::MakeVideoInfo2(&type, kYuy2, true, width, 240);
  else
    UDirectShowUtils::MakeVideoInfo(&type, kYuy2, true, width, 240);
  reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->AvgTimePerFrame = frameTime;
  return type;
}

TComPtr<CPulseRegulatorFilter> Make() {
  HRESULT hr = S_OK;
  return TComPtr<CPulseRegulatorFilter>(
      static_cast<CPulseRegulatorFilter*>(CPulseRegulatorFilter::CreateInstance(nullptr, &hr)));
}

// The count is asked before any pin and must be 2 already. Asking again for pin 0 must give the
// same object, since a connection made on it would be lost with a second one.
TEST(CPulseRegulatorFilterTest, PinsAreMadeOnTheFirstRequest) {
  const auto filter = Make();
  EXPECT_EQ(filter->GetPinCount(), 2);
  CBasePin* input = filter->GetPin(0);
  CBasePin* output = filter->GetPin(1);
  ASSERT_TRUE(input && output);
  EXPECT_EQ(std::u16string(input->Name()), u"Input");
  EXPECT_EQ(std::u16string(output->Name()), u"Output");
  EXPECT_EQ(filter->GetPin(2), nullptr);
  EXPECT_EQ(filter->GetPin(0), input) << "made once";
  // The ID differs from the display name, "In" against "Input". QueryId allocates the string, and
  // the caller has to free it.
  LPWSTR id = nullptr;
  ASSERT_EQ(input->QueryId(&id), S_OK);
  EXPECT_EQ(std::u16string(id), u"In");
  CoTaskMemFree(id);
}

// The two header kinds may be mixed in either direction, but a type without a video block fails on
// either side. CheckInputType lets audio through, so it is CheckTransform, called last in the
// output pin's type check, that keeps such a type out.
TEST(CPulseRegulatorFilterTest, OnlyVideoBlocksPassTheTransformCheck) {
  const auto filter = Make();
  const CMediaType info = Video(false, 400000), info2 = Video(true, 400000);
  CMediaType audio(&MEDIATYPE_Audio);
  audio.SetFormatType(&FORMAT_WaveFormatEx);
  EXPECT_EQ(filter->CheckTransform(&info, &info2), S_OK);
  EXPECT_EQ(filter->CheckTransform(&info2, &info), S_OK);
  EXPECT_EQ(filter->CheckTransform(&audio, &info), E_FAIL);
  EXPECT_EQ(filter->CheckTransform(&info, &audio), E_FAIL);
  EXPECT_EQ(filter->CheckInputType(&audio), S_OK) << "the input check takes everything";
}

// With the input unconnected there is no upstream list to enumerate, so position 0 already ends
// the list. A negative position is refused before that is tried, which is why the two results
// differ.
TEST(CPulseRegulatorFilterTest, AFreeOutputOffersNothing) {
  const auto filter = Make();
  CMediaType type;
  CBasePin* output = filter->GetPin(1);
  EXPECT_EQ(output->GetMediaType(-1, &type), E_INVALIDARG);
  EXPECT_EQ(output->GetMediaType(0, &type), VFW_S_NO_MORE_ITEMS);
  EXPECT_EQ(filter->Receive(nullptr), E_FAIL);
}

// The first two pairs differ in the 8 bytes of the frame time, which the comparison leaves out.
// The other two differ in the bitmap's width and in formattype, both of which it must notice.
TEST(UVideoFormatTest, TypesEqualApartFromTheFrameTime) {
  const struct {
    const char* name;
    CMediaType a, b;
    bool equal;
  } cases[] = {
      {"only the frame time differs", Video(false, 333667), Video(false, 400000), true},
      {"the same in VIDEOINFOHEADER2", Video(true, 333667), Video(true, 400000), true},
      {"another width", Video(false, 400000), Video(false, 400000, 640), false},
      {"another block kind", Video(false, 400000), Video(true, 400000), false},
  };
  for (const auto& test : cases) EXPECT_EQ(UVideoFormat::EqualBesidesFrameTime(test.a, test.b), test.equal) << test.name;
  CMediaType audio(&MEDIATYPE_Audio);
  audio.SetFormatType(&FORMAT_WaveFormatEx);
  // Even a type compared with itself fails here, because the comparison demands a video format.
  EXPECT_FALSE(UVideoFormat::EqualBesidesFrameTime(audio, audio)) << "other formats never compare equal";

  CMediaType retimed = Video(true, 333667);
  // 10000000 / 25 is exactly 400000. The second call overwrites that value in the same block, so
  // the rate can be changed repeatedly on one type.
  UVideoFormat::SetFrameRate(retimed, 25);
  EXPECT_EQ(UVideoFormat::FrameTime(retimed), 400000);
  UVideoFormat::SetFrameRate(retimed, 29.97);
  EXPECT_EQ(UVideoFormat::FrameTime(retimed), 333667) << "rounded";
}

}  // namespace
