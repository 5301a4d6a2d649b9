// The video filters' settings pages on real filters: what each shows of the filter, what the
// user's choices and typing make of the page's values, and what Apply leaves in the filter, read
// back through its settings interface; a page marks itself dirty only for a real change.
#include <gtest/gtest.h>

#include <string>

#include "PageHost.h"
#include "videofilters/CColorConverterFilter.h"
#include "videofilters/CColorPage.h"
#include "videofilters/CMotionDetectionPage.h"
#include "videofilters/CMotionDetectorFilter.h"
#include "videofilters/CScalingPage.h"
#include "videofilters/CVideoEffectFilter.h"
#include "videofilters/CVideoEffectPage.h"
#include "videofilters/CVideoScalerFilter.h"
#include "videofilters/CVideoSizePage.h"
#include "videofilters/CVideoSpecifyPage.h"

namespace {

// Runs settings pages without a user: a test makes a real filter, takes its settings interface as
// a plain pointer, and opens the page on it in a TPageHost. Choices, clicks and typed text reach
// the page as window messages, and Apply carries the page's values to the filter, where the test
// reads them back through the same interface. The filter is declared before its host, so the host,
// destroyed first, can still disconnect the page from a living object.
template <class Filter>
TComPtr<Filter> Make() {
  HRESULT hr = S_OK;
  return TComPtr<Filter>(static_cast<Filter*>(Filter::CreateInstance(nullptr, &hr)));
}
// A compile-time cast to a base interface: no QueryInterface and no added reference. The pointer
// is good only while the caller's TComPtr holds the filter.
template <class Interface, class Filter>
Interface* As(const TComPtr<Filter>& filter) {
  return static_cast<Interface*>(filter.Get());
}

TEST(SettingsPages, TheColorPageListsEveryColourAndSelectsNoneForOneWithoutAnEntry) {
  auto filter = Make<CColorConverterFilter>();
  auto* colour = As<IOutputColorFormat>(filter);
  // A format the combo has no entry for; the page must then show no selection (-1) instead of a
  // wrong colour.
  colour->SetOutputColor(static_cast<EColorFormat>(1000));  // luma only
  TPageHost<CColorPage> host;
  ASSERT_EQ(host.Open(colour), S_OK);
  ASSERT_EQ(host.Count(CColorPage::kColorCombo), 17);
  EXPECT_EQ(host.Entry(CColorPage::kColorCombo, 0), "Automatic");
  EXPECT_EQ(host.Entry(CColorPage::kColorCombo, 16), "RGB8");
  EXPECT_EQ(host.Selection(CColorPage::kColorCombo), -1);

  const struct {
    const char* entry;
    int color;
  } table[] = {{"YUY2", 204}, {"RGB32", 107}, {"RGBA32", 106}, {"RGB8", 100}, {"Automatic", 0}};
  for (const auto& c : table) {
    // Finds the entry by its text, so the table does not depend on list positions. "YUY2" is found
    // at index 10, for example, and applying it must give 204. A missing entry would end the
    // search at 17, one past the last index.
    int index = 0;
    while (index < 17 && host.Entry(CColorPage::kColorCombo, index) != c.entry) ++index;
    host.Choose(CColorPage::kColorCombo, index);
    ASSERT_EQ(host.Page().Apply(), S_OK);
    EColorFormat applied{};
    colour->GetOutputColor(&applied);
    EXPECT_EQ(applied, c.color) << c.entry;
    // Apply must not move the selection.
    EXPECT_EQ(host.Selection(CColorPage::kColorCombo), index);
  }
}

TEST(SettingsPages, TheMotionAndEffectPagesApplyTheirChoices) {
  auto detector = Make<CMotionDetectorFilter>();
  auto* motion = As<IMotionDetectorFilter>(detector);
  // Not a whole number of seconds, to show that the page picks the nearest entry: 2.4 selects
  // index 1, which is 2 seconds.
  motion->SetMotionDuration(2.4);
  TPageHost<CMotionDetectionPage> motionHost;
  ASSERT_EQ(motionHost.Open(motion), S_OK);
  EXPECT_EQ(motionHost.Selection(CMotionDetectionPage::kSensitivityCombo), 4) << "sensitivity 5";
  EXPECT_EQ(motionHost.Selection(CMotionDetectionPage::kDurationCombo), 1) << "2.4 s shows as 2 seconds";
  // Both lists start at 1, so the value is the index plus one: index 7 gives sensitivity 8, and
  // index 2 below gives 3 seconds.
  motionHost.Choose(CMotionDetectionPage::kSensitivityCombo, 7);
  motionHost.Choose(CMotionDetectionPage::kDurationCombo, 2);
  ASSERT_EQ(motionHost.Page().Apply(), S_OK);
  BYTE sensitivity = 0;
  double duration = 0;
  motion->GetSensitivity(&sensitivity);
  motion->GetMotionDuration(&duration);
  EXPECT_EQ(sensitivity, 8);
  EXPECT_EQ(duration, 3.0);

  auto effectFilter = Make<CVideoEffectFilter>();
  auto* effect = As<IVideoEffectFilter>(effectFilter);
  TPageHost<CVideoEffectPage> effectHost;
  ASSERT_EQ(effectHost.Open(effect), S_OK);
  const char* order[] = {"None", "Grey Scale", "Sepia", "Sculpture", "Line Art"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(effectHost.Entry(CVideoEffectPage::kEffectCombo, i), order[i]);
  // Runs parallel to the order array. The codes do not rise with the list: Sculpture at index 3 is
  // 201 and Line Art at index 4 is 200, so a page that took the position for the code would fail.
  const int codes[] = {0, 100, 101, 201, 200};
  // Each choice differs from the one before, so a value left over from the previous Apply cannot
  // pass.
  for (int i : {3, 4, 1}) {
    effectHost.Choose(CVideoEffectPage::kEffectCombo, i);
    ASSERT_EQ(effectHost.Page().Apply(), S_OK);
    int applied = -1;
    effect->GetEffect(&applied);
    EXPECT_EQ(applied, codes[i]) << order[i];
  }
}

TEST(SettingsPages, TheScalingPageShowsOtherRatiosInTheEditBoxAndAppliesWhatItShows) {
  auto filter = Make<CColorConverterFilter>();
  auto* converter = As<IColorConverterFilter>(filter);
  // With both "use" flags off the ratio groups are visible. 1.85 has no entry of its own and goes
  // to the edit box, while 4 : 3 is found in the list.
  converter->SetUseStreamAspectRatio(false);
  converter->SetInputAspectRatio(1.85);
  converter->SetUseInputAspectRatio(false);
  converter->SetOutputAspectRatio(4.0 / 3.0);
  TPageHost<CScalingPage> host;
  ASSERT_EQ(host.Open(converter), S_OK);
  EXPECT_EQ(host.Selection(CScalingPage::kInputCombo), CScalingPage::kOtherEntry);
  EXPECT_TRUE(host.Shows(CScalingPage::kInputEdit));
  EXPECT_EQ(host.Text(CScalingPage::kInputEdit), "1.85");
  EXPECT_EQ(host.Selection(CScalingPage::kOutputCombo), 1) << "4 : 3";
  EXPECT_FALSE(host.Shows(CScalingPage::kOutputEdit));
  EXPECT_FALSE(host.Dirty()) << "showing changes nothing";

  host.Choose(CScalingPage::kOutputCombo, 2);  // "16 : 9"
  // Choosing Other... after 16 : 9 brings no new ratio, so the output stays at 16 : 9, as the
  // check after Apply shows.
  host.Choose(CScalingPage::kOutputCombo, CScalingPage::kOtherEntry);
  EXPECT_FALSE(host.Shows(CScalingPage::kOutputEdit)) << "choosing Other... shows no edit box";
  host.Type(CScalingPage::kInputEdit, "2.05");
  host.Choose(CScalingPage::kScalingCombo, 2);
  EXPECT_TRUE(host.Dirty());
  ASSERT_EQ(host.Page().Apply(), S_OK);
  double input = 0, output = 0;
  TVideoScaling scaling{};
  converter->GetInputAspectRatio(&input);
  converter->GetOutputAspectRatio(&output);
  converter->GetVideoScaling(&scaling);
  // Exact comparison works because the typed text and the literal come to the same double.
  EXPECT_EQ(input, 2.05);
  EXPECT_EQ(output, 16.0 / 9.0);
  EXPECT_EQ(scaling, kLetterBox);
  EXPECT_FALSE(host.Dirty());

  // Ticked, a group hides whole; the filter then takes the stream's ratio.
  host.Click(CScalingPage::kUseStreamCheck);
  for (int id : {CScalingPage::kInputLabel, CScalingPage::kInputCombo, CScalingPage::kInputEdit})
    EXPECT_FALSE(host.Shows(id)) << id;
  ASSERT_EQ(host.Page().Apply(), S_OK);
  bool useStream = false;
  converter->GetUseStreamAspectRatio(&useStream);
  EXPECT_TRUE(useStream);
  // Clearing the tick brings the group back without another Apply.
  host.Click(CScalingPage::kUseStreamCheck);
  EXPECT_TRUE(host.Shows(CScalingPage::kInputLabel));
  EXPECT_TRUE(host.Shows(CScalingPage::kInputCombo));
}

TEST(SettingsPages, TheVideoSizePageTakesTypedSizesWithinTheBounds) {
  auto filter = Make<CColorConverterFilter>();
  auto* converter = As<IColorConverterFilter>(filter);
  TPageHost<CVideoSizePage> host;
  ASSERT_EQ(host.Open(converter), S_OK);
  EXPECT_FALSE(host.Shows(CVideoSizePage::kWidthEdit)) << "automatic: no size to type";
  host.Click(CVideoSizePage::kManualRadio);
  for (int id : {CVideoSizePage::kWidthLabel, CVideoSizePage::kWidthEdit, CVideoSizePage::kHeightLabel,
                 CVideoSizePage::kHeightEdit})
    EXPECT_TRUE(host.Shows(id)) << id;
  // The rows build on each other: text that is no number or is out of range keeps the last
  // accepted width. After "640" the next four rows therefore still expect 640, then 8192 is
  // accepted although 9000 was not. The final 720 is what Apply writes below.
  const struct {
    const char* typed;
    USHORT width;
  } table[] = {{"640", 640}, {"wide", 640}, {"9000", 640}, {"0", 640}, {"-4", 640}, {"8192", 8192}, {"720", 720}};
  for (const auto& c : table) {
    host.Type(CVideoSizePage::kWidthEdit, c.typed);
    // Read before any Apply: typing alone updates the page's value.
    EXPECT_EQ(host.Page().EditedWidth(), c.width) << c.typed;
  }
  host.Type(CVideoSizePage::kHeightEdit, "576");
  ASSERT_EQ(host.Page().Apply(), S_OK);
  // Starts opposite to the expected result, so a getter that wrote nothing would be noticed.
  bool autoSize = true;
  USHORT width = 0, height = 0;
  converter->GetAutoSize(&autoSize);
  converter->GetWidth(&width);
  converter->GetHeight(&height);
  EXPECT_FALSE(autoSize);
  EXPECT_EQ(width, 720);
  EXPECT_EQ(height, 576);
  EXPECT_EQ(host.Text(CVideoSizePage::kWidthEdit), "720");
}

TEST(SettingsPages, TheVideoSpecifyPageSetsTheTargetBeforeTheRectangles) {
  auto filter = Make<CVideoScalerFilter>();
  auto* scaler = As<IVideoScalerFilter>(filter);
  TPageHost<CVideoSpecifyPage> host;
  ASSERT_EQ(host.Open(scaler), S_OK);
  const struct {
    CVideoSpecifyPage::EValue value;
    const char* typed;
  } typed[] = {{CVideoSpecifyPage::kTargetWidth, "640"}, {CVideoSpecifyPage::kTargetHeight, "480"},
               {CVideoSpecifyPage::kOutputX, "10"},      {CVideoSpecifyPage::kOutputY, "10"},
               {CVideoSpecifyPage::kOutputWidth, "300"}, {CVideoSpecifyPage::kOutputHeight, "200"}};
  // The edit boxes have consecutive ids, so the value's number added to the first id gives its
  // control.
  for (const auto& c : typed) host.Type(CVideoSpecifyPage::kFirstEdit + c.value, c.typed);
  ASSERT_EQ(host.Page().Apply(), S_OK);
  USHORT values[6] = {};
  scaler->GetTargetWidth(&values[0]);
  scaler->GetTargetHeight(&values[1]);
  scaler->GetOutputX(&values[2]);
  scaler->GetOutputY(&values[3]);
  scaler->GetOutputWidth(&values[4]);
  scaler->GetOutputHeight(&values[5]);
  // The rectangle must come back as typed. The order matters inside Apply: the target size has to
  // be in the filter before the output rectangle that lies within it, here 10 + 300 of 640 across
  // and 10 + 200 of 480 down.
  EXPECT_EQ(std::vector<USHORT>(values, values + 6), (std::vector<USHORT>{640, 480, 10, 10, 300, 200}));
}

TEST(SettingsPages, APageConnectsOnlyToItsInterfaceAndIsDirtyOnlyForARealChange) {
  auto effectFilter = Make<CVideoEffectFilter>();
  TPageHost<CVideoSpecifyPage> wrong;
  EXPECT_EQ(wrong.Page().OnDisconnect(), E_UNEXPECTED) << "nothing connected";
  // The failure comes from SetObjects, so Open returns before activating the page and the host's
  // destructor has nothing to deactivate.
  EXPECT_EQ(wrong.Open(As<IVideoEffectFilter>(effectFilter)), E_NOINTERFACE);

  TPageHost<CVideoEffectPage> host;
  ASSERT_EQ(host.Open(As<IVideoEffectFilter>(effectFilter)), S_OK);
  // The host sends the selection-change message even when the index stays the same, so the page
  // itself has to compare the values.
  host.Choose(CVideoEffectPage::kEffectCombo, 0);  // "None", as it was
  EXPECT_FALSE(host.Dirty());
  EXPECT_TRUE(host.site.changes.empty());
  host.Choose(CVideoEffectPage::kEffectCombo, 2);
  EXPECT_TRUE(host.Dirty());
  // Exactly one status change is expected, from the second choice alone.
  EXPECT_EQ(host.site.changes, std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
  EXPECT_EQ(host.Page().OnDisconnect(), S_OK);
  // The first call dropped the connection, so the second finds none and answers as the never
  // connected page did.
  EXPECT_EQ(host.Page().OnDisconnect(), E_UNEXPECTED);
}

}  // namespace
