// The video output controller on a catalogue that lists what each test gives it, with its
// controls made headless: which size controls each kind of compressor shows, the fixed sizes a
// mask offers, typed and chosen values reaching the model (refused text shown back as stored),
// the rate and aspect texts, the keep flags and the scaling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureCatalogue.h"
#include "ListTexts.h"
#include "mediaui/CVideoOutputController.h"
#include "mfc/CButton.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "win32/Windows.h"

namespace {

using listtexts::Texts;
using listtexts::Entries;
using listtexts::Selected;

// Converted to std::string, texts are compared by content and printed readably when a check fails.
std::string Str(const CString& text) { return static_cast<const char*>(text); }

std::string TextOf(CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return Str(text);
}

// A key released in a window, through the thread's pre-translation first, as a pump does.
void Release(HWND window, UINT key) {
  // Only the window, the message and the key are filled in. Whatever the pre-translation takes is
  // not dispatched as well, so a key is never handled twice.
  MSG message{window, WM_KEYUP, key, 0, 0, {}};
  if (!CWnd::WalkPreTranslateTree(nullptr, &message)) DispatchMessage(&message);
}

class VideoOutputControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mCatalogue.AddVideo("Free", 16);
    // The mask has three bits set, one for each size named beside it.
    mCatalogue.AddVideo("Fixed", 0)->SetFixedSizes(0x3020);  // 352 x 288, 720 x 480, 720 x 576
    mCatalogue.AddVideo("Camcorder", 0, true, true);
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    const DWORD shown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The number is raised before each use, so the controls get consecutive identifiers from 101
    // and no two share one.
    int id = 100;
    for (CButton* check : {&mKeepSize, &mKeepFrameRate, &mRegulate})
      ASSERT_TRUE(check->Create("", shown | BS_AUTOCHECKBOX, RECT{0, 0, 80, 20}, &mHost, ++id));
    for (CEntryField* entry : {&mWidth, &mHeight}) ASSERT_TRUE(entry->Create(shown, RECT{0, 0, 80, 20}, &mHost, ++id));
    // The drop-down style gives these combos an edit field, which TypeAndEnter relies on; the
    // lists below use the style that only lets the user choose.
    for (CEntryCombo* combo : {&mFrameRate, &mAspectRatio})
      ASSERT_TRUE(combo->Create(shown | CBS_DROPDOWN, RECT{0, 0, 120, 200}, &mHost, ++id));
    for (CComboBox* list : {&mSizes, &mScaling}) ASSERT_TRUE(list->Create(shown | CBS_DROPDOWNLIST, RECT{0, 0, 120, 200}, &mHost, ++id));
    for (CStatic* label : {&mWidthLabel, &mHeightLabel, &mFrameRateLabel})
      ASSERT_TRUE(label->Create("label", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 20}, &mHost, ++id));
    // The controller is handed controls whose windows already exist, then the labels, and the
    // model last, so the first refresh finds everything it has to fill.
    mController.SetControls(&mKeepSize, &mWidth, &mHeight, &mSizes, &mKeepFrameRate, &mFrameRate, &mAspectRatio,
                            &mScaling, &mRegulate);
    mController.SetStatics(&mWidthLabel, &mHeightLabel, &mFrameRateLabel);
    // The compressor is named before the controller gets the codec, so each test begins with the
    // controls of "Free".
    mCodec.SetDisplayName("Free");
    mController.SetVideoCodec(&mCodec);
    mController.SetVideoOutput(&mOutput);
  }
  void TearDown() override {
    // The model is detached while the windows still exist, so no change in it can reach controls
    // that are already destroyed.
    mController.SetVideoOutput(nullptr);
    mController.SetVideoCodec(nullptr);
    mHost.DestroyWindow();
  }
  // The style bit tells whether this window itself is shown. IsWindowVisible would also depend on
  // every parent.
  static bool Visible(CWnd& window) { return (::GetWindowLongPtr(window.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; }
  // The user types into a field and presses Enter.
  static void TypeAndEnter(CEntryField& entry, const char* text) {
    entry.SetWindowText(text);
    Release(entry.GetSafeHwnd(), VK_RETURN);
  }
  static void TypeAndEnter(CEntryCombo& combo, const char* text) {
    combo.SetWindowText(text);
    // The first child of the combo is its edit field. A user's key arrives there and not at the
    // combo, so the release is sent to the same place.
    Release(::GetWindow(combo.GetSafeHwnd(), GW_CHILD), VK_RETURN);
  }
  static void Choose(CComboBox& list, const char* text) {
    // A missing entry ends only this helper, not the test that called it; the failure names the
    // text that was looked for.
    ASSERT_GE(list.FindStringExact(-1, text), 0) << text;
    // SetCurSel sends no notification, so after choosing, each test calls the controller's
    // matching Enter method itself.
    list.SetCurSel(list.FindStringExact(-1, text));
  }

  CFixtureCatalogue mCatalogue;
  CWnd mHost;
  CButton mKeepSize, mKeepFrameRate, mRegulate;
  CEntryField mWidth, mHeight;
  CEntryCombo mFrameRate, mAspectRatio;
  CComboBox mSizes, mScaling;
  CStatic mWidthLabel, mHeightLabel, mFrameRateLabel;
  CVideoCodec mCodec;
  CVideoOutput mOutput;
  // Declared last, the controller is destroyed first, while the controls and the model it was
  // given still exist.
  CVideoOutputController mController;
};

TEST_F(VideoOutputControllerTest, EachKindOfCompressorShowsItsSizeControls) {
  struct SCase {
    const char* compressor;
    bool keepSize, widthLabel, width, heightLabel, height, keepFrameRate, sizes;
    const char* widthLabelText;
  };
  // The rows run in order on one controller. "Free" comes again at the end to show that controls
  // hidden for the other two kinds return and that the label changes back from "Size" to "Width".
  const SCase cases[] = {
      {"Free", true, true, true, true, true, true, false, "Width"},
      {"Fixed", false, true, false, false, false, false, true, "Size"},
      {"Camcorder", false, false, false, false, false, false, false, "Size"},  // the label keeps its text
      {"Free", true, true, true, true, true, true, false, "Width"},
  };
  for (const SCase& c : cases) {
    mCodec.SetDisplayName(c.compressor);  // the controller hears the choice and refreshes
    EXPECT_EQ(Visible(mKeepSize), c.keepSize) << c.compressor;
    EXPECT_EQ(Visible(mWidthLabel), c.widthLabel) << c.compressor;
    EXPECT_EQ(Visible(mWidth), c.width) << c.compressor;
    EXPECT_EQ(Visible(mHeightLabel), c.heightLabel) << c.compressor;
    EXPECT_EQ(Visible(mHeight), c.height) << c.compressor;
    EXPECT_EQ(Visible(mKeepFrameRate), c.keepFrameRate) << c.compressor;
    EXPECT_EQ(Visible(mSizes), c.sizes) << c.compressor;
    EXPECT_EQ(TextOf(mWidthLabel), c.widthLabelText) << c.compressor;
    EXPECT_TRUE(Visible(mFrameRate)) << "every compressor takes a rate";
  }
  // No compressor in the catalogue has this name. The visibility checked next is therefore what
  // the last row, "Free", left behind.
  mCodec.SetDisplayName("Not installed");
  EXPECT_TRUE(Visible(mWidth)) << "without a compressor the controls keep their last visibility";
  EXPECT_TRUE(Entries(mSizes).empty());
}

TEST_F(VideoOutputControllerTest, TheFixedSizesAreTheMasksAndAChoiceStoresBothSides) {
  mCodec.SetDisplayName("Fixed");
  EXPECT_EQ(Entries(mSizes), (Texts{"352 x 288", "720 x 480", "720 x 576"}));
  EXPECT_EQ(Selected(mSizes), "(none)") << "320 x 240 is not offered";
  // Choosing only moves the selection; the size is stored by the EnterSize call that follows.
  Choose(mSizes, "352 x 288");
  mController.EnterSize();
  EXPECT_EQ(mOutput.GetWidth(), 352);
  EXPECT_EQ(mOutput.GetHeight(), 288);
  mSizes.SetCurSel(-1);
  mController.EnterSize();  // nothing chosen: nothing stored
  EXPECT_EQ(mOutput.GetWidth(), 352);
  Choose(mSizes, "352 x 288");
  mController.EnterSize();  // the entry that matches stores nothing and stays chosen
  EXPECT_EQ(Selected(mSizes), "352 x 288");
  // The change is made on the model, past the controls, and the list has to follow: a DVD for NTSC
  // is 720 x 480.
  mOutput.ShortCut(kDiscDvd, kTvNtsc, 3);  // a preset by others shows
  EXPECT_EQ(Selected(mSizes), "720 x 480");
}

// Typed text reaches the model through its setters; what is no number in range, or what the
// model refuses, shows back as stored.
TEST_F(VideoOutputControllerTest, TypedValuesReachTheModelAndRefusedOnesSnapBack) {
  // Each row types a text, then compares both the stored value and the text left in the control,
  // because a refusal must restore the second as well as spare the first.
  struct SCase {
    const char* what;
    std::function<void()> type;
    std::function<double()> stored;
    double expected;
    std::function<std::string()> shown;
    const char* expectedText;
  };
  // The sizes are turned into doubles so that they fit the same function type as the rate and the
  // ratio.
  auto width = [this] { return static_cast<double>(mOutput.GetWidth()); };
  auto height = [this] { return static_cast<double>(mOutput.GetHeight()); };
  auto rate = [this] { return mOutput.GetFrameRate(); };
  auto ratio = [this] { return mOutput.GetAspectRatio(); };
  auto widthText = [this] { return TextOf(mWidth); };
  auto heightText = [this] { return TextOf(mHeight); };
  auto rateText = [this] { return TextOf(mFrameRate); };
  auto ratioText = [this] { return TextOf(mAspectRatio); };
  // The rows build on one another: a refused text is expected to show the last accepted value, so
  // they cannot be reordered freely. 70000 must be refused before it is cut to 16 bits, where it
  // would become 4464 and look valid. The edges are 8192 against 8193 for a width and 120 against
  // 200 for a rate. A width of 10 is not refused but raised to 32, and 1.33335 is close enough to
  // 4 / 3 to be stored as exactly that.
  const std::vector<SCase> cases = {
      {"width 640", [this] { TypeAndEnter(mWidth, "640"); }, width, 640, widthText, "640"},
      {"width -1", [this] { TypeAndEnter(mWidth, "-1"); }, width, 640, widthText, "640"},
      {"width 65535", [this] { TypeAndEnter(mWidth, "65535"); }, width, 640, widthText, "640"},
      {"width 70000", [this] { TypeAndEnter(mWidth, "70000"); }, width, 640, widthText, "640"},
      {"width 8193", [this] { TypeAndEnter(mWidth, "8193"); }, width, 640, widthText, "640"},
      {"width 8192", [this] { TypeAndEnter(mWidth, "8192"); }, width, 8192, widthText, "8192"},
      {"width abc", [this] { TypeAndEnter(mWidth, "abc"); }, width, 8192, widthText, "8192"},
      {"width 10 is corrected", [this] { TypeAndEnter(mWidth, "10"); }, width, 32, widthText, "32"},
      {"height with blanks", [this] { TypeAndEnter(mHeight, " 480 "); }, height, 480, heightText, "480"},
      {"height 12px", [this] { TypeAndEnter(mHeight, "12px"); }, height, 480, heightText, "480"},
      {"rate by its name", [this] { TypeAndEnter(mFrameRate, "25 fps - PAL"); }, rate, 25, rateText, "25 fps - PAL"},
      {"rate 12.5", [this] { TypeAndEnter(mFrameRate, "12.5"); }, rate, 12.5, rateText, "12.50"},
      {"rate 200", [this] { TypeAndEnter(mFrameRate, "200"); }, rate, 12.5, rateText, "12.50"},
      {"rate -5", [this] { TypeAndEnter(mFrameRate, "-5"); }, rate, 12.5, rateText, "12.50"},
      {"rate fast", [this] { TypeAndEnter(mFrameRate, "fast"); }, rate, 12.5, rateText, "12.50"},
      {"rate 120", [this] { TypeAndEnter(mFrameRate, "120"); }, rate, 120, rateText, "120.00"},
      {"aspect 1.85", [this] { TypeAndEnter(mAspectRatio, "1.85"); }, ratio, 1.85, ratioText, "1.85"},
      {"aspect -1", [this] { TypeAndEnter(mAspectRatio, "-1"); }, ratio, 1.85, ratioText, "1.85"},
      {"aspect 0", [this] { TypeAndEnter(mAspectRatio, "0"); }, ratio, 1.85, ratioText, "1.85"},
      {"aspect by its name", [this] { TypeAndEnter(mAspectRatio, "16 x 9 - Wide"); }, ratio, 16.0 / 9.0, ratioText, "16 x 9 - Wide"},
      {"aspect 1.3333 snaps", [this] { TypeAndEnter(mAspectRatio, "1.33335"); }, ratio, 4.0 / 3.0, ratioText, "4 x 3 - TV"},
  };
  for (const SCase& c : cases) {
    c.type();
    // Exact equality also covers the named ratios: "16 x 9 - Wide" must store the full 16.0 / 9.0,
    // not a rounded figure.
    EXPECT_EQ(c.stored(), c.expected) << c.what;
    EXPECT_EQ(c.shown(), c.expectedText) << c.what;
  }
}

TEST_F(VideoOutputControllerTest, RatesAndRatiosShowAsListEntriesOrInTheField) {
  struct SCase {
    double rate;
    const char* rateEntry;  // null: none chosen
    const char* rateText;
  };
  // An entry is chosen only for its own rate: 23.976 has one, while 23.98, just 0.004 away, is
  // merely written in the field. Rates without an entry show two decimals, so 7.5 reads "7.50".
  for (const SCase& c : {SCase{23.976, "23.976", "23.976"}, SCase{23.98, nullptr, "23.98"}, SCase{29.97, "29.97 fps - NTSC", "29.97 fps - NTSC"},
                         SCase{5, "5.00", "5.00"}, SCase{7.5, nullptr, "7.50"}}) {
    mOutput.SetFrameRate(c.rate);
    EXPECT_EQ(Selected(mFrameRate), c.rateEntry ? c.rateEntry : "(none)") << c.rate;
    EXPECT_EQ(TextOf(mFrameRate), c.rateText) << c.rate;
  }
  // The list is compared after the loop, which shows that 23.98 and 7.5 were not added to it.
  EXPECT_EQ(Entries(mFrameRate), (Texts{"5.00", "10.00", "12.00", "15.00", "23.976", "24 fps - Film", "25 fps - PAL",
                                        "29.97 fps - NTSC", "30.00", "50.00", "60.00"}));
  EXPECT_EQ(Entries(mAspectRatio), (Texts{"4 x 3 - TV", "16 x 9 - Wide", "2.11", "2.35"}));
  mOutput.SetAspectRatio(1.85);
  EXPECT_EQ(Selected(mAspectRatio), "(none)");
  EXPECT_EQ(TextOf(mAspectRatio), "1.85");
  mOutput.SetAspectRatio(2.35);
  EXPECT_EQ(Selected(mAspectRatio), "2.35");
  // Now the other direction: an entry is picked from the list and its value, not its text, must
  // arrive in the output.
  Choose(mFrameRate, "24 fps - Film");
  mController.EnterFrameRate();
  EXPECT_EQ(mOutput.GetFrameRate(), 24);
  Choose(mAspectRatio, "4 x 3 - TV");
  mController.EnterAspectRatio();
  EXPECT_EQ(mOutput.GetAspectRatio(), 4.0 / 3.0);
}

TEST_F(VideoOutputControllerTest, TheKeepFlagsHideWhatTheyKeep) {
  // SetCheck only changes the mark and sends no click, so the controller is told through
  // EnterKeepSize.
  mKeepSize.SetCheck(BST_CHECKED);
  mController.EnterKeepSize();
  EXPECT_TRUE(mOutput.GetKeepSize());
  for (CWnd* hidden : {static_cast<CWnd*>(&mWidth), static_cast<CWnd*>(&mHeight), static_cast<CWnd*>(&mWidthLabel),
                       static_cast<CWnd*>(&mHeightLabel)})
    EXPECT_FALSE(Visible(*hidden));
  bool ok = true;
  EXPECT_EQ(std::string(mController.GetText(ok)), "") << "the input's size is kept";
  // Cleared on the model this time: the fields must return and the box must lose its mark without
  // a call to the controller.
  mOutput.SetKeepSize(false);
  EXPECT_TRUE(Visible(mWidth));
  EXPECT_EQ(mKeepSize.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(std::string(mController.GetText(ok)), "320 x 240");
  EXPECT_TRUE(ok);

  mKeepFrameRate.SetCheck(BST_CHECKED);
  mController.EnterKeepFrameRate();
  EXPECT_FALSE(Visible(mFrameRate));
  EXPECT_FALSE(Visible(mFrameRateLabel));
  // The frame rate's flag goes back through the box instead, so between them the two flags cover
  // both directions.
  mKeepFrameRate.SetCheck(BST_UNCHECKED);
  mController.EnterKeepFrameRate();
  EXPECT_TRUE(Visible(mFrameRate));
  EXPECT_TRUE(Visible(mFrameRateLabel));

  // The box is checked before it is touched, as the default output regulates its timecode.
  // Clearing it therefore has to change the model.
  EXPECT_EQ(mRegulate.GetCheck(), BST_CHECKED);
  mRegulate.SetCheck(BST_UNCHECKED);
  mController.EnterRegulateTimecode();
  EXPECT_FALSE(mOutput.GetRegulateTimecode());
}

TEST_F(VideoOutputControllerTest, TheScalingListNamesTheModes) {
  EXPECT_EQ(Entries(mScaling), (Texts{"Scale to Fit", "Letterbox / Pillarbox", "Pan & Scan / Tilt & Scan"}));
  // Nothing has set the scaling yet, so this is the mode a new output starts with.
  EXPECT_EQ(Selected(mScaling), "Letterbox / Pillarbox");
  Choose(mScaling, "Pan & Scan / Tilt & Scan");
  mController.EnterScaling();
  EXPECT_EQ(mOutput.GetScaling(), kPanScan);
  mOutput.SetScaling(kScaleToFit);
  EXPECT_EQ(Selected(mScaling), "Scale to Fit");
  // The cast makes a value outside the three named modes, and the list must still show one of its
  // entries.
  mOutput.SetScaling(static_cast<TVideoScaling>(7));  // from a file: no entry names it
  EXPECT_EQ(Selected(mScaling), "Scale to Fit");
}

TEST_F(VideoOutputControllerTest, WithoutAnOutputNothingIsShownOrTakenAndAGoneOneIsForgotten) {
  {
    // The output ends with this block while the controller still holds it, so its destruction has
    // to undo the link.
    CVideoOutput passing;
    passing.SetWidth(720);
    mController.SetVideoOutput(&passing);
    EXPECT_EQ(TextOf(mWidth), "720");
  }
  // The fixture's own output was replaced by the passing one and not attached again, so it must
  // keep its 320 too.
  TypeAndEnter(mWidth, "640");  // the output is gone: nothing is reached
  EXPECT_EQ(mOutput.GetWidth(), 320);
  bool ok = true;
  EXPECT_EQ(std::string(mController.GetText(ok)), "");
  // Attaching an output refreshes the controls: the field shows the stored 320 in place of the 640
  // typed while there was none.
  mController.SetVideoOutput(&mOutput);
  EXPECT_EQ(TextOf(mWidth), "320");
}

}  // namespace
