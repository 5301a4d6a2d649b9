// The converter filters as objects: type checks, the output types offered, aspect ratios read
// from input types (a zero divisor among them), the settings interfaces and their pages.
#include <gtest/gtest.h>

#include "TComPtr.h"
#include "com/Runtime.h"
#include "dshow/Errors.h"
#include "mediatypes/UDirectShowUtils.h"
#include "videofilters/CColorConverterFilter.h"
#include "videofilters/CVideoScalerFilter.h"

namespace {

// The cast is unchecked, so Filter must be the very class whose CreateInstance is called. hr
// starts as S_OK, which means a factory that only writes it on failure passes too, and a failed
// EXPECT still hands the pointer to the caller.
template <typename Filter>
TComPtr<Filter> Make() {
  HRESULT hr = S_OK;
  auto* made = static_cast<Filter*>(Filter::CreateInstance(nullptr, &hr));
  EXPECT_EQ(hr, S_OK);
  return TComPtr<Filter>(made);
}

// info2 picks the block: only a VIDEOINFOHEADER2 has picture aspect fields, so tests that read or
// write those must pass true. The type comes back by value, and a test may alter its own without
// touching another's.
CMediaType Video(EColorFormat color, USHORT width, USHORT height, bool info2) {
  CMediaType type(&MEDIATYPE_Video);
  if (info2)
    UDirectShowUtils::MakeVideoInfo2(&type, color, false, width, height);
  else
    UDirectShowUtils::MakeVideoInfo(&type, color, false, width, height);
  return type;
}

TEST(CColorConverterFilterTest, TheInputTakesKnownUncompressedVideoOnly) {
  const auto filter = Make<CColorConverterFilter>();
  const auto check = [&](const CMediaType& type) { return filter->CheckInputType(&type); };
  EXPECT_EQ(check(Video(kYuy2, 320, 240, false)), S_OK);
  EXPECT_EQ(check(Video(kRgb24, 320, 240, true)), S_OK);
  EXPECT_EQ(check(Video(kRgb8, 320, 240, false)), E_FAIL) << "palettised";
  // Starts from a type the filter accepts and swaps the subtype alone, so the refusal can only
  // come from the subtype and not from a bad block.
  CMediaType unknown = Video(kYuy2, 320, 240, false);
  const GUID mpeg = FourCCGuid("MP4V");
  unknown.SetSubtype(&mpeg);
  EXPECT_EQ(filter->CheckInputType(&unknown), E_FAIL) << "no colour of ours";
  CMediaType audio(&MEDIATYPE_Audio);
  audio.SetFormatType(&FORMAT_WaveFormatEx);
  EXPECT_EQ(filter->CheckInputType(&audio), E_FAIL);
  // The format type announces a VIDEOINFOHEADER but no block is attached. The check therefore has
  // to look at the block itself, not only at the GUID that describes it.
  CMediaType blockless(&MEDIATYPE_Video);
  blockless.SetSubtype(&MEDIASUBTYPE_YUY2);
  blockless.SetFormatType(&FORMAT_VideoInfo);
  EXPECT_EQ(filter->CheckInputType(&blockless), E_FAIL);
}

TEST(CColorConverterFilterTest, NegotiationNeedsAConnectedInput) {
  const auto filter = Make<CColorConverterFilter>();
  CMediaType type;
  EXPECT_EQ(filter->GetMediaType(-1, &type), E_INVALIDARG);
  // The returned pin is dropped because the call is made for its effect on the filter: in a
  // DirectShow transform filter the pins come into being on the first GetPin. After it, position 0
  // fails for want of a connection.
  filter->GetPin(0);
  EXPECT_EQ(filter->GetMediaType(0, &type), E_UNEXPECTED);
  ALLOCATOR_PROPERTIES properties{};
  // The allocator may be null here because the missing connection has to be reported before the
  // allocator is used.
  EXPECT_EQ(filter->DecideBufferSize(nullptr, &properties), E_UNEXPECTED);
}

struct SAspectCase {
  const char* name;
  DWORD x, y;        // of a VIDEOINFOHEADER2 input; 0, 0: a VIDEOINFOHEADER
  USHORT height;     // of the input
  double expected;   // input aspect ratio read
};

// With 16:9 in the block the picture size plays no part, while 0, 0 selects the block without
// aspect fields and leaves 640/480. The last two rows each put a zero where the divisor would be,
// 16/0 and 640/0, and expect the 1.85 set beforehand.
const SAspectCase kAspects[] = {
    {"picture aspect of the stream", 16, 9, 480, 16.0 / 9.0},
    {"square pixels of a VIDEOINFOHEADER", 0, 0, 480, 640.0 / 480.0},
    {"a zero picture aspect divisor keeps the ratio", 16, 0, 480, 1.85},
    {"a zero height keeps the ratio", 0, 0, 0, 1.85},
};

TEST(CColorConverterFilterTest, TheStreamAspectRatioIsReadUnlessItsDivisorIsZero) {
  for (const SAspectCase& test : kAspects) {
    const auto filter = Make<CColorConverterFilter>();
    // The ratio is set while the stream's is switched off, and the stream's is switched on only
    // afterwards. That way 1.85 is in place before a type is read and can be recognised when a
    // zero divisor leaves it alone.
    filter->SetUseStreamAspectRatio(false);
    filter->SetInputAspectRatio(1.85);
    filter->SetUseStreamAspectRatio(true);
    // Either value being non-zero is enough. With "and", the 16, 0 row would get a
    // VIDEOINFOHEADER, and 640/480 would be read instead of the zero divisor being met.
    const bool info2 = test.x != 0 || test.y != 0;
    CMediaType type = Video(kYuy2, 640, test.height, info2);
    if (info2) {
      // The cast holds only under info2, since the shorter VIDEOINFOHEADER has no such fields to
      // write to.
      auto* info = reinterpret_cast<VIDEOINFOHEADER2*>(type.Format());
      info->dwPictAspectRatioX = test.x;
      info->dwPictAspectRatioY = test.y;
    }
    filter->ReadInputType(&type);
    double input = 0, output = 0;
    filter->GetInputAspectRatio(&input);
    filter->GetOutputAspectRatio(&output);
    EXPECT_DOUBLE_EQ(input, test.expected) << test.name;
    EXPECT_DOUBLE_EQ(output, test.expected) << test.name << ": the output follows the input";
  }
}

TEST(CColorConverterFilterTest, OutputTypesCarryTheOutputAspectAsPictureAspect) {
  const struct {
    double ratio;
    // The expected pair is not simply the ratio times 100: 4/3 must give 4:3, not 133:100. For
    // 1.85 it is 185:100, which is not reduced to 37:20.
    DWORD x, y;
  } cases[] = {{4.0 / 3.0, 4, 3}, {16.0 / 9.0, 16, 9}, {1.85, 185, 100}};
  for (const auto& test : cases) {
    const auto filter = Make<CColorConverterFilter>();
    // The output ratio follows the input's by default, so that is switched off before a ratio of
    // its own is set.
    filter->SetUseInputAspectRatio(false);
    filter->SetOutputAspectRatio(test.ratio);
    CMediaType type = Video(kYuy2, 640, 480, true);
    filter->AdjustOutputType(&type);
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type.Format());
    EXPECT_EQ(info->dwPictAspectRatioX, test.x) << test.ratio;
    EXPECT_EQ(info->dwPictAspectRatioY, test.y) << test.ratio;
  }
}

TEST(CColorConverterFilterTest, SizeSettingsAndTheOutputSizeCheck) {
  const auto filter = Make<CColorConverterFilter>();
  const CMediaType input = Video(kYuy2, 720, 576, false);
  // The input stays 720x576 in YUY2 and only the output size varies. The output is RGB24
  // throughout, so a differing colour does not make the size check fail.
  const auto fits = [&](USHORT w, USHORT h) {
    const CMediaType output = Video(kRgb24, w, h, false);
    return filter->CheckOutputSize(&input, &output);
  };
  // Auto size is still on, so this call leaves the width at its starting 320. The same call counts
  // once SetAutoSize(false) has been made below.
  filter->SetWidth(640);
  USHORT width = 0;
  filter->GetWidth(&width);
  EXPECT_EQ(width, 320) << "ignored while the size follows the input";
  EXPECT_TRUE(fits(720, 576));
  EXPECT_FALSE(fits(640, 480));
  filter->SetAutoSize(false);
  filter->SetWidth(640);
  filter->SetHeight(480);
  // With auto size off the set size is the one required: 640x480 now passes, and the input's own
  // 720x576, accepted a moment ago, is refused.
  EXPECT_TRUE(fits(640, 480));
  EXPECT_FALSE(fits(720, 576));
}

TEST(CColorConverterFilterTest, GettersCheckTheirPointersAndPagesComeInOrder) {
  const auto filter = Make<CColorConverterFilter>();
  IColorConverterFilter* settings = filter.Get();
  EXPECT_EQ(settings->GetAutoSize(nullptr), E_POINTER);
  EXPECT_EQ(settings->GetWidth(nullptr), E_POINTER);
  EXPECT_EQ(settings->GetInputAspectRatio(nullptr), E_POINTER);
  EXPECT_EQ(settings->GetVideoScaling(nullptr), E_POINTER);
  EXPECT_EQ(static_cast<IOutputColorFormat*>(filter.Get())->GetOutputColor(nullptr), E_POINTER);
  CAUUID pages{};
  ASSERT_EQ(filter->GetPages(&pages), S_OK);
  // An ASSERT, because the lines below index the array and would read past its end if fewer pages
  // came back.
  ASSERT_EQ(pages.cElems, 3u);
  EXPECT_EQ(pages.pElems[0], CLSID_ColorPage);
  EXPECT_EQ(pages.pElems[1], CLSID_ScalingPage);
  EXPECT_EQ(pages.pElems[2], CLSID_VideoSizePage);
  // GetPages hands over an array from the COM task allocator, and the caller has to free it.
  CoTaskMemFree(pages.pElems);
}

TEST(CVideoScalerFilterTest, TheTargetSizeResetsTheOutputRectangle) {
  const auto filter = Make<CVideoScalerFilter>();
  USHORT value = 0;
  filter->GetTargetWidth(&value);
  EXPECT_EQ(value, 320);
  filter->GetTargetHeight(&value);
  EXPECT_EQ(value, 240);
  // The offset is set before the target width so that the reset shows: 10 must fall back to 0 and
  // the rectangle must widen to the full 640. In the other order the 10 would be set after the
  // reset.
  filter->SetOutputX(10);
  filter->SetTargetWidth(640);
  filter->GetOutputX(&value);
  EXPECT_EQ(value, 0);
  filter->GetOutputWidth(&value);
  EXPECT_EQ(value, 640);
  EXPECT_EQ(filter->GetInputX(nullptr), E_POINTER);
  CAUUID pages{};
  ASSERT_EQ(filter->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 2u);
  EXPECT_EQ(pages.pElems[0], CLSID_ColorPage);
  EXPECT_EQ(pages.pElems[1], CLSID_VideoSpecifyPage);
  CoTaskMemFree(pages.pElems);
}

}  // namespace
