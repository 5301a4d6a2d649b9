// The effect converter frame by frame (grey through a UYVY bridge for RGB, sepia's chroma, an
// effect on the input itself without a bridge, when the effect object is kept and when made
// again), and the settings of the motion detector and video effect filters.
#include <gtest/gtest.h>

#include <vector>

#include "TComPtr.h"
#include "com/Runtime.h"
#include "enginebase/CLineArtVideoEffect.h"
#include "enginebase/CSculptureVideoEffect.h"
#include "filters/VideoFilters.h"
#include "videofilters/CEffectVideoConverter.h"
#include "videofilters/CMotionDetectorFilter.h"
#include "videofilters/CVideoEffectFilter.h"

namespace {

// Both this and half of it, which a test below sets as target width, are even, as YUY2 needs: two
// neighbouring pixels share one pair of chroma bytes.
constexpr USHORT kWidth = 32;
constexpr USHORT kHeight = 16;

// A converter from `in` to `out`, both kWidth x kHeight.
void Describe(CEffectVideoConverter& converter, EColorFormat in, EColorFormat out) {
  converter.SetInputFormat(in, kWidth, kHeight);
  converter.SetOutputFormat(out, kWidth, kHeight);
}

// Colourful RGB24: red, green and blue stripes.
std::vector<BYTE> RgbStripes() {
  std::vector<BYTE> frame(3 * kWidth * kHeight);
  // Each pixel has one byte at 200 and two left at 0, so no pixel of the input is grey. The
  // stripes are four pixels wide: pixels 0 to 3 set byte 0, 4 to 7 byte 1, 8 to 11 byte 2, and
  // pixel 12 starts over.
  for (size_t pixel = 0; pixel < frame.size() / 3; ++pixel) frame[3 * pixel + (pixel / 4) % 3] = 200;
  return frame;
}

// YUY2 with a varying luma and coloured chroma.
std::vector<BYTE> Yuy2Ramp() {
  std::vector<BYTE> frame(2 * kWidth * kHeight);
  // Even bytes are luma, running from 16 to 214 before they wrap. Odd bytes are chroma: U is 60 at
  // offsets 1, 5, 9 and V is 200 at 3, 7, 11, both well away from the neutral 128.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = i % 2 ? (i % 4 == 1 ? 60 : 200) : static_cast<BYTE>(16 + i % 200);
  return frame;
}

// A frame of zeros counts as grey too, so this alone does not prove that a picture was written;
// the caller has to check that separately.
bool AllGrey(const std::vector<BYTE>& rgb24) {
  for (size_t i = 0; i < rgb24.size(); i += 3)
    if (rgb24[i] != rgb24[i + 1] || rgb24[i + 1] != rgb24[i + 2]) return false;
  return true;
}

TEST(CEffectVideoConverterTest, GreyScaleOfRgbGoesThroughAYuvBridge) {
  const struct {
    int effect;
    bool grey;
  } cases[] = {{CEffectVideoConverter::kGreyScale, true}, {CEffectVideoConverter::kNoEffect, false}, {7, false}};
  // Code 7, given as a bare number, must leave the stripes coloured just as kNoEffect does.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.effect);
    CEffectVideoConverter converter;
    Describe(converter, kRgb24, kRgb24);
    converter.SetEffect(test.effect);
    std::vector<BYTE> in = RgbStripes(), out(in.size());
    converter.Convert(in.data(), out.data(), 0);
    EXPECT_EQ(AllGrey(out), test.grey);
    // Catches an output that was never written: it would still be all zeros and would pass as grey
    // above.
    EXPECT_NE(out, std::vector<BYTE>(out.size())) << "a picture came out";
  }
}

TEST(CEffectVideoConverterTest, SepiaGivesTheScalersItsChroma) {
  CEffectVideoConverter converter;
  Describe(converter, kYuy2, kYuy2);
  converter.SetEffect(CEffectVideoConverter::kSepia);
  std::vector<BYTE> in = Yuy2Ramp(), out(in.size());
  converter.Convert(in.data(), out.data(), 0);
  // A YUY2 group is Y, U, Y, V, so starting at 1 in steps of 4 lands on U, and V follows two bytes
  // later. The input has 60 and 200 there, so both must have been replaced.
  for (size_t i = 1; i < out.size(); i += 4) {
    ASSERT_EQ(out[i], 115) << "U at " << i;
    ASSERT_EQ(out[i + 2], 151) << "V at " << i;
  }
}

// The input frame comes back as the line art effect alone makes it of the whole frame, and the
// output is that picture without its colour.
TEST(CEffectVideoConverterTest, WithoutABridgeTheEffectChangesTheInputItself) {
  CEffectVideoConverter converter;
  Describe(converter, kYuy2, kYuy2);
  converter.SetEffect(CEffectVideoConverter::kLineArt);
  std::vector<BYTE> in = Yuy2Ramp(), out(in.size());
  // Copied before anything runs, because the effect works in place and Convert below will alter
  // the input as well.
  std::vector<BYTE> expected = in;
  CLineArtVideoEffect effect;
  effect.SetInputData(expected.data());
  effect.SetInputColor(kYuy2);
  // The original and the input size are both the full frame, so the effect covers all of it, as
  // the converter is expected to do.
  effect.SetOriginalWidth(kWidth);
  effect.SetOriginalHeight(kHeight);
  effect.SetInputWidth(kWidth);
  effect.SetInputHeight(kHeight);
  effect.Apply();
  // Without this check an effect that did nothing would satisfy the comparison of the input below.
  ASSERT_NE(expected, Yuy2Ramp()) << "the effect changes this frame";

  converter.Convert(in.data(), out.data(), 0);
  // Convert writes into its source buffer here, so a caller that still needs the untouched frame
  // has to copy it first.
  EXPECT_EQ(in, expected);
  for (size_t i = 0; i < out.size(); i += 2) {
    ASSERT_EQ(out[i], in[i]) << "Y at " << i;
    // The chroma is compared with the first chroma byte rather than a fixed number: it has to be
    // uniform, whatever its value.
    ASSERT_EQ(out[i + 1], out[1]) << "one grey chroma at " << i + 1;
  }
}

TEST(CEffectVideoConverterTest, TheEffectObjectIsKeptForTheSameCodeAndMadeAgainForAnother) {
  CEffectVideoConverter converter;
  Describe(converter, kYuy2, kYuy2);
  std::vector<BYTE> in = Yuy2Ramp(), out(in.size());
  // The effect object is made by Convert, not by SetEffect, so there is none until the first frame
  // has gone through.
  EXPECT_EQ(converter.GetEffectObject(), nullptr);
  converter.SetEffect(CEffectVideoConverter::kLineArt);
  converter.Convert(in.data(), out.data(), 0);
  // A borrowed pointer: the converter drops the object when the effect changes, so this one must
  // not be followed after the switch to kSculpture below.
  const CVideoEffect* lineArt = converter.GetEffectObject();
  ASSERT_TRUE(dynamic_cast<const CLineArtVideoEffect*>(lineArt));
  converter.SetEffect(CEffectVideoConverter::kLineArt);
  EXPECT_EQ(converter.GetEffectObject(), lineArt) << "the same code";
  converter.SetEffect(CEffectVideoConverter::kSculpture);
  EXPECT_EQ(converter.GetEffectObject(), nullptr) << "dropped at once";
  converter.Convert(in.data(), out.data(), 0);
  const CVideoEffect* sculpture = converter.GetEffectObject();
  // The new object is told apart by its class, not its address, since freed memory may be handed
  // out again. dynamic_cast also accepts derived classes, so the line art class is ruled out as
  // well.
  EXPECT_TRUE(sculpture && !dynamic_cast<const CLineArtVideoEffect*>(sculpture) &&
              dynamic_cast<const CSculptureVideoEffect*>(sculpture));
  // The effect code is unchanged here, which shows that a change of size alone also discards the
  // object; a pointer kept from GetEffectObject does not survive it.
  converter.SetTargetWidth(kWidth / 2);
  EXPECT_EQ(converter.GetEffectObject(), nullptr) << "a setter that resets drops it too";
}

template <typename Filter>
TComPtr<Filter> Make() {
  HRESULT hr = S_OK;
  auto filter = TComPtr<Filter>(static_cast<Filter*>(Filter::CreateInstance(nullptr, &hr)));
  EXPECT_EQ(hr, S_OK);
  return filter;
}

TEST(CMotionDetectorFilterTest, Settings) {
  const auto filter = Make<CMotionDetectorFilter>();
  double duration = 0;
  ASSERT_EQ(filter->GetMotionDuration(&duration), S_OK);
  EXPECT_EQ(duration, 1.0);
  // 2.0 differs from the starting 1.0, so the check below can tell an ignored 0.05 from a fall
  // back to the default. Both calls return S_OK, and only reading the value back shows which was
  // kept.
  ASSERT_EQ(filter->SetMotionDuration(2.0), S_OK);
  ASSERT_EQ(filter->SetMotionDuration(0.05), S_OK);
  filter->GetMotionDuration(&duration);
  EXPECT_EQ(duration, 2.0) << "0.05 is ignored";
  BYTE sensitivity = 0;
  ASSERT_EQ(filter->SetSensitivity(9), S_OK);
  filter->GetSensitivity(&sensitivity);
  EXPECT_EQ(sensitivity, 9);
  // Preset to 77 so that the 0 read below must have been written by the getter.
  USHORT reserved = 77;
  ASSERT_EQ(filter->GetReserved(&reserved), S_OK);
  EXPECT_EQ(reserved, 0);
  // Four distinct values that must survive the call. The getter returns S_OK without writing them,
  // so a caller has to initialise its variables or it will read garbage.
  USHORT left = 1, right = 2, top = 3, bottom = 4;
  ASSERT_EQ(filter->GetMotionArea(&left, &right, &top, &bottom), S_OK);
  EXPECT_EQ((std::vector<USHORT>{left, right, top, bottom}), (std::vector<USHORT>{1, 2, 3, 4})) << "no motion yet";
  EXPECT_EQ(filter->GetSensitivity(nullptr), E_POINTER);
}

TEST(CVideoEffectFilterTest, Settings) {
  const auto filter = Make<CVideoEffectFilter>();
  int effect = -1;
  ASSERT_EQ(filter->GetEffect(&effect), S_OK);
  EXPECT_EQ(effect, 0);
  ASSERT_EQ(filter->SetEffect(101), S_OK);
  filter->GetEffect(&effect);
  EXPECT_EQ(effect, 101);
  BYTE sensitivity = 0;
  // Accepted with S_OK but without effect: the getter goes on giving 5, whereas the motion
  // detector returns the 9 it was given.
  ASSERT_EQ(filter->SetSensitivity(9), S_OK);
  ASSERT_EQ(filter->GetSensitivity(&sensitivity), S_OK);
  EXPECT_EQ(sensitivity, 5) << "effects have none";
}

// Both are colour converters: the converter's interfaces and four pages each.
TEST(EffectFiltersTest, InterfacesAndPages) {
  // The pointers from Make are temporaries that end with this declaration, so afterwards each
  // filter lives through the reference held in its row.
  const struct {
    TComPtr<IBaseFilter> filter;
    IID own;
    CLSID lastPage;
  } cases[] = {{TComPtr<IBaseFilter>(Make<CMotionDetectorFilter>().Get()), IID_IMotionDetectorFilter,
                CLSID_MotionDetectionPage},
               {TComPtr<IBaseFilter>(Make<CVideoEffectFilter>().Get()), IID_IVideoEffectFilter, CLSID_VideoEffectPage}};
  for (const auto& test : cases) {
    for (const IID& iid : {test.own, IID_IColorConverterFilter, IID_IOutputColorFormat, IID_ISpecifyPropertyPages}) {
      // Declared inside the loop so that each reference is released before the next interface is
      // asked for.
      TComPtr<IUnknown> answer;
      EXPECT_EQ(test.filter->QueryInterface(iid, answer.ReceiveVoid()), S_OK);
    }
    EXPECT_EQ(test.filter->QueryInterface(test.own, nullptr), E_POINTER);
    TComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(test.filter->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
    CAUUID list{};
    ASSERT_EQ(pages->GetPages(&list), S_OK);
    // Guards the four index reads below against a shorter array.
    ASSERT_EQ(list.cElems, 4u);
    EXPECT_EQ(list.pElems[0], CLSID_ColorPage);
    EXPECT_EQ(list.pElems[1], CLSID_ScalingPage);
    EXPECT_EQ(list.pElems[2], CLSID_VideoSizePage);
    EXPECT_EQ(list.pElems[3], test.lastPage);
    CoTaskMemFree(list.pElems);
  }
}

}  // namespace
