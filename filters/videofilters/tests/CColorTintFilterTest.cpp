// The colour tint: the types it takes, the tint from a colour, the strength's range, no settings
// interface to be had, and frames that come out exactly as they went in, whatever the settings.
#include <functional>
#include <vector>

#include "filters/VideoFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "filtertests/PushFilters.h"
#include "mediatypes/UDirectShowUtils.h"
#include "videofilters/CColorTintFilter.h"

namespace {

TComPtr<CColorTintFilter> MakeTint() {
  HRESULT hr = S_OK;
  auto filter = TComPtr<CColorTintFilter>(static_cast<CColorTintFilter*>(CColorTintFilter::CreateInstance(nullptr, &hr)));
  EXPECT_EQ(hr, S_OK);
  return filter;
}

CMediaType Video(EColorFormat color, USHORT width, USHORT height, bool info2) {
  CMediaType type(&MEDIATYPE_Video);
  if (info2)
    UDirectShowUtils::MakeVideoInfo2(&type, color, true, width, height);
  else
    UDirectShowUtils::MakeVideoInfo(&type, color, true, width, height);
  return type;
}

TEST(CColorTintFilterTest, KnownVideoWithABlockIsTakenPalettisedToo) {
  const auto filter = MakeTint();
  // The type is taken by value so that a temporary from Video can be passed and still has an
  // address to give to CheckInputType.
  const auto check = [&](CMediaType type) { return filter->CheckInputType(&type); };
  EXPECT_EQ(check(Video(kRgb8, 64, 32, false)), S_OK);
  EXPECT_EQ(check(Video(kYuy2, 64, 32, true)), S_OK);
  CMediaType blockless(&MEDIATYPE_Video);
  blockless.SetSubtype(&MEDIASUBTYPE_YUY2);
  blockless.SetFormatType(&FORMAT_VideoInfo);
  EXPECT_EQ(check(blockless), E_FAIL);
  // Apart from the subtype this is a type that would be taken, block included, so the subtype
  // alone causes the refusal.
  CMediaType unknown = Video(kYuy2, 64, 32, false);
  const GUID mpeg = FourCCGuid("MP4V");
  unknown.SetSubtype(&mpeg);
  EXPECT_EQ(check(unknown), E_FAIL);
}

TEST(CColorTintFilterTest, TheTintOfAColour) {
  // White and black share 128, 128, the neutral chroma, because a tint carries no brightness. Red
  // drives v up to 239, blue drives u up to 239, and green pulls both below the middle.
  const struct {
    BYTE r, g, b;
    BYTE u, v;
  } cases[] = {{255, 0, 0, 90, 239}, {255, 255, 255, 128, 128}, {0, 0, 0, 128, 128}, {0, 0, 255, 239, 110},
               {0, 255, 0, 54, 34}};
  // One filter serves all the rows, so each SetTintColor must fully replace the tint of the row
  // before.
  const auto filter = MakeTint();
  for (const auto& test : cases) {
    ASSERT_EQ(filter->SetTintColor(test.r, test.g, test.b), S_OK);
    BYTE u = 0, v = 0;
    ASSERT_EQ(filter->GetTint(&u, &v), S_OK);
    EXPECT_EQ(u, test.u) << int(test.r) << "," << int(test.g) << "," << int(test.b);
    EXPECT_EQ(v, test.v) << int(test.r) << "," << int(test.g) << "," << int(test.b);
  }
  BYTE u = 0;
  // A single null pointer is enough to fail the call, and the code is E_FAIL here, not the
  // E_POINTER that the converter's getters return.
  EXPECT_EQ(filter->GetTint(&u, nullptr), E_FAIL);
  EXPECT_EQ(filter->GetStrength(nullptr), E_FAIL);
}

TEST(CColorTintFilterTest, AStrengthAbove16IsIgnored) {
  const auto filter = MakeTint();
  // The call reports S_OK although the value is dropped, so a caller learns of it only by reading
  // the strength back. The complement is what remains of 16: 16 - 0 = 16 before a valid strength
  // is set, and 16 - 16 = 0 after it.
  ASSERT_EQ(filter->SetStrength(17), S_OK);
  EXPECT_EQ(filter->Tinter().GetStrength(), 0);
  EXPECT_EQ(filter->Tinter().GetComplement(), 16);
  ASSERT_EQ(filter->SetStrength(16), S_OK);
  EXPECT_EQ(filter->Tinter().GetStrength(), 16);
  EXPECT_EQ(filter->Tinter().GetComplement(), 0);
}

TEST(CColorTintFilterTest, NoSettingsInterfaceIsHandedOut) {
  const auto filter = MakeTint();
  for (const IID& iid : {IID_IOutputColorFormat, IID_IColorConverterFilter, IID_IVideoEffectFilter}) {
    void* object = nullptr;
    EXPECT_EQ(filter->QueryInterface(iid, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
  }
}

class ColorTintGraphTest : public FilterGraphTest {
 protected:
  // The list is empty because the three filters of the graph are made directly and not by class
  // id.
  void SetUp() override { Register({}); }
};

TEST_F(ColorTintGraphTest, FramesComeOutByteForByteWhateverTheSettings) {
  constexpr USHORT kWidth = 320, kHeight = 240;
  const CMediaType type = Video(kYuy2, kWidth, kHeight, false);
  const auto source = TComPtr<CPushSource>(new CPushSource(type, 2));
  const auto capture = TComPtr<CCaptureSink>(new CCaptureSink);
  const auto tint = MakeTint();
  ASSERT_EQ(mGraph->AddFilter(source.Get(), u"Push"), S_OK);
  ASSERT_EQ(mGraph->AddFilter(tint.Get(), u"Color Tint"), S_OK);
  ASSERT_EQ(mGraph->AddFilter(capture.Get(), u"Capture"), S_OK);
  Chain({source.Get(), tint.Get(), capture.Get()});
  // A stopped graph passes no samples on, so it must be paused before the first Push.
  ASSERT_EQ(mControl->Pause(), S_OK);

  // The settings add up, since nothing resets the filter between frames. The first frame goes
  // through an untouched filter, and the last one through strength 16 with the tint of red.
  const std::function<void()> settings[] = {
      [] {},
      [&] { tint->SetStrength(16); },
      [&] { tint->SetTint(0, 255); },
      [&] { tint->SetTintColor(255, 0, 0); },
  };
  std::vector<BYTE> frame(2 * kWidth * kHeight);
  // 640 is the byte length of a YUY2 line, 2 * 320, so i / 640 is the row number. Without it rows
  // would repeat: row 2 starts at 1280 * 7 = 8960, which is 0 modulo 256, just like row 0. With it
  // that byte is 2, and a frame with rows out of place is noticed.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<BYTE>(i * 7 + i / 640);
  BYTE mark = 0;
  for (const auto& set : settings) {
    set();
    ASSERT_EQ(source->GetOnlyPin().Push(mark * 400000, (mark + 1) * 400000, frame[0], frame), S_OK);
    ++mark;
  }
  const std::vector<SCaptured> captured = capture->GetOnlyPin().Captured();
  // The count is asserted first because the loop below would pass without checking anything if no
  // frame had arrived.
  ASSERT_EQ(captured.size(), std::size(settings));
  for (const SCaptured& sample : captured) EXPECT_TRUE(sample.data == frame);
}

}  // namespace
