// The slide-show settings panel without a display, worked through its controls as a user's
// choices and typing reach them: the aspect ratio chosen or typed (and refused when it is no
// ratio), the picture placed in its frame at that ratio, the slide duration chosen or typed with
// its bounds, and the automatic duration open only with a soundtrack.
#include <gtest/gtest.h>

#include <string>

#include "codecstestsupport/MediaFixtures.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CSlideShowMonitor.h"
#include "mediaui/CSlideInfoPanel.h"
#include "mediaui/ResourceIds.h"
#include "uikit/UWindowsUtils.h"
#include "win32/Windows.h"

namespace {

// Each test drives a real panel inside a plain popup window by window messages, then compares what
// the slide or show stores with what the controls display. SetUp builds the windows and a show of
// four slides that use one 64 x 48 picture; the tests then attach a slide, the show or both,
// because SetUp attaches neither. Within a test the steps build on each other, so a refused entry
// is recognised by the value of the step before it.
class SlideSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Slide show", WS_POPUP | WS_VISIBLE, 0, 0, 400, 500, nullptr, nullptr));
    ASSERT_TRUE(mPanel.CreateInWindow(&mHost));
    // IsWindowVisible is true only if the window and its parents are all visible, so both the host
    // and the panel must be shown before a test can ask about the picture.
    mPanel.ShowWindow(SW_SHOW);
    // Taken before any slide is set, while the picture control still has its full area; later the
    // panel resizes that control to the slide's ratio, and this rectangle is what the result is
    // measured against.
    mFrame = InParent(kPicture);
    mPicture = UMediaClips::Picture("slide.png", "orange", "64x48");
    ASSERT_FALSE(mPicture.empty());
    for (int i = 0; i < 4; ++i) {
      auto* slide = new CSlideInfo;
      slide->GetImageFile().SetFilePath(mPicture.c_str());
      slide->SetWidth(64);
      slide->SetHeight(48);
      mShow.AddSlide(slide);
    }
  }
  // Members are destroyed in reverse order, so mShow goes before mPanel. The monitor and the panel
  // therefore have to let go of the show and its slides here, while all of them still exist.
  void TearDown() override {
    mMonitor.SetSlideShow(nullptr);
    mPanel.SetSlideInfo(nullptr);
    mPanel.SetSlideShow(nullptr);
    mHost.DestroyWindow();
  }

  static constexpr int kPicture = CSlideInfoPanel::kPictureId, kAspect = CSlideInfoPanel::kAspectRatioId;
  static constexpr int kDuration = CSlideInfoPanel::kDurationId;
  HWND Item(int id) { return mPanel.GetDlgItem(id)->GetSafeHwnd(); }
  CRect InParent(int id) {
    CRect rect;
    UWindowsUtils::GetInParentRect(mPanel.GetDlgItem(id), &rect);
    return rect;
  }
  std::string Text(int id) {
    char text[64] = "";
    ::GetWindowText(Item(id), text, sizeof text);
    return text;
  }
  // CB_GETCURSEL gives CB_ERR, which is -1, when no item is selected; the tables below use that -1
  // for text that stands only in the field.
  int Chosen(int id) { return static_cast<int>(::SendMessage(Item(id), CB_GETCURSEL, 0, 0)); }
  bool Enabled(int id) { return ::IsWindowEnabled(Item(id)); }
  bool Checked(int id) { return ::SendMessage(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // The user picks a list item: the selection moves and the panel hears of it.
  void Choose(int id, int item) {
    ::SendMessage(Item(id), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // CB_SETCURSEL does not notify the parent, so without this message the panel would never learn
    // of the choice.
    mPanel.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
  }
  // The user types into the combo's field and leaves it.
  void Type(int id, const char* text) {
    // The combo's first child is its edit field. It gets the focus first so that moving on to the
    // manual button really takes the focus away from it, as when a user leaves the field.
    HWND field = ::GetWindow(Item(id), GW_CHILD);
    ::SetFocus(field);
    ::SetWindowText(field, text);
    ::SetFocus(Item(CSlideInfoPanel::kManualId));
  }

  CWnd mHost;
  CSlideInfoPanel mPanel;
  CRect mFrame;
  CSlideShow mShow;
  CSlideShowMonitor mMonitor;
  std::string mPicture;
};

TEST_F(SlideSettingsTest, TheAspectRatioIsChosenOrTypedAndWhatIsNoRatioIsRefused) {
  CSlideInfo& slide = *mShow.GetSlide(0);
  mPanel.SetSlideInfo(&slide);
  ASSERT_TRUE(Enabled(kAspect));
  ASSERT_EQ(::SendMessage(Item(kAspect), CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(Chosen(kAspect), 0) << "64 x 48 is 4 x 3";
  const struct {
    const char* what;
    int chosen;          // the item picked, or -1 to type
    const char* typed;
    double stored;
    int shownItem;       // -1: the text is in the field
    const char* shown;
  } cases[] = {
      {"typed 1.5", -1, "1.5", 1.5, -1, "1.50"},
      {"16 x 9 chosen", 1, "", 16.0 / 9, 1, "16 x 9 - Wide"},
      {"2.35 typed is the list's", -1, "2.35", 2.35, 3, "2.35"},
      {"near 4 x 3 typed is 4 x 3", -1, "1.33335", 4.0 / 3, 0, "4 x 3 - TV"},
      {"typed 1.333 stays itself", -1, "1.333", 1.333, -1, "1.33"},
      {"letters", -1, "wide", 1.333, -1, "1.33"},
      {"no ratio", -1, "0", 1.333, -1, "1.33"},
      {"below none", -1, "-1.5", 1.333, -1, "1.33"},
      {"not a number", -1, "nan", 1.333, -1, "1.33"},
      {"2.11 chosen", 2, "", 2.11, 2, "2.11"},
  };
  // The rows run in order on one slide: the four refused entries expect 1.333 because the row
  // before them stored it. 1.33335 is about 0.00002 from 4/3 and becomes the list's item, while
  // 1.333 is about 0.0003 away and is kept as typed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.chosen >= 0)
      Choose(kAspect, c.chosen);
    else
      Type(kAspect, c.typed);
    // Compared exactly, so an entry that matches a list item must store the item's own value: 4.0
    // / 3, not the typed 1.33335.
    EXPECT_EQ(slide.GetAspectRatio(), c.stored);
    EXPECT_EQ(Chosen(kAspect), c.shownItem);
    EXPECT_EQ(Text(kAspect), c.shown);
  }
}

TEST_F(SlideSettingsTest, ThePictureFillsItsFrameAtItsRatioCentred) {
  CSlideInfo& slide = *mShow.GetSlide(0);
  const double frameRatio = static_cast<double>(mFrame.Width()) / mFrame.Height();
  mPanel.SetSlideInfo(&slide);
  EXPECT_TRUE(::IsWindowVisible(Item(kPicture)));
  for (const double ratio : {frameRatio, 2.35, 0.5, 16.0 / 9}) {
    SCOPED_TRACE(ratio);
    // Only the slide is told of the new ratio; the panel has to follow the change without another
    // call to SetSlideInfo.
    slide.SetAspectRatio(ratio);
    const CRect shown = InParent(kPicture);
    // Exact comparison works because the first ratio in the list is this very double.
    if (ratio == frameRatio) {
      EXPECT_EQ(shown, mFrame) << "the frame exactly";
      continue;
    }
    // A ratio wider than the frame fills the width and leaves bands above and below; a narrower
    // one fills the height with bands at the sides. In a 200 x 150 frame, 2.35 would give a height
    // of about 85, and the 65 left over split into 32 and 33, hence the one pixel allowed below.
    const bool wider = ratio > frameRatio;
    EXPECT_EQ(wider ? shown.Width() : shown.Height(), wider ? mFrame.Width() : mFrame.Height());
    EXPECT_NEAR(static_cast<double>(shown.Width()) / shown.Height(), ratio, 0.02);
    const int before = wider ? shown.top - mFrame.top : shown.left - mFrame.left;
    const int after = wider ? mFrame.bottom - shown.bottom : mFrame.right - shown.right;
    EXPECT_GE(before, 0);
    EXPECT_LE(std::abs(before - after), 1) << "centred";
  }
  // Without a slide the picture is hidden and the ratio combo is both disabled and emptied.
  mPanel.SetSlideInfo(nullptr);
  EXPECT_FALSE(::IsWindowVisible(Item(kPicture)));
  EXPECT_FALSE(Enabled(kAspect));
  EXPECT_EQ(::SendMessage(Item(kAspect), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(SlideSettingsTest, TheDurationIsChosenOrTypedAboveOneFrame) {
  mPanel.SetSlideShow(&mShow);
  ASSERT_EQ(::SendMessage(Item(kDuration), CB_GETCOUNT, 0, 0), 8);
  EXPECT_EQ(Chosen(kDuration), 2) << "3 seconds at first";
  EXPECT_TRUE(Checked(CSlideInfoPanel::kManualId));
  const struct {
    const char* what;
    int chosen;
    const char* typed;
    double stored;
    int shownItem;
    const char* shown;
  } cases[] = {
      {"5 chosen", 4, "", 5, 4, "5"},
      {"2.5 typed", -1, "2.5", 2.5, -1, "2.50"},
      {"8 typed is the list's", -1, "8", 8, 7, "8"},
      {"one frame at 50 per second is too short", -1, "0.02", 8, 7, "8"},
      {"letters", -1, "long", 8, 7, "8"},
      {"without end", -1, "inf", 8, 7, "8"},
      {"a tenth", -1, "0.1", 0.1, -1, "0.10"},
  };
  // Again each refused entry expects the 8 stored before it. The limit itself is refused: 0.02 is
  // exactly one frame at 50 per second, while 0.1 passes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.chosen >= 0)
      Choose(kDuration, c.chosen);
    else
      Type(kDuration, c.typed);
    EXPECT_EQ(mShow.GetSlideDuration(), c.stored);
    // The last slide is checked to show that the show's duration reaches the slides themselves.
    EXPECT_EQ(mShow.GetSlide(3)->GetDuration(), c.stored) << "every slide follows";
    EXPECT_EQ(Chosen(kDuration), c.shownItem);
    EXPECT_EQ(Text(kDuration), c.shown);
  }
}

TEST_F(SlideSettingsTest, AutomaticDurationIsOpenOnlyWithASoundtrack) {
  mMonitor.SetSlideShow(&mShow);
  mPanel.SetSlideShow(&mShow);
  HWND automatic = Item(CSlideInfoPanel::kAutomaticId), manual = Item(CSlideInfoPanel::kManualId);
  EXPECT_FALSE(::IsWindowEnabled(automatic));
  // A user cannot click a disabled button, so the click's notification goes straight to the panel
  // to show that its handler refuses by itself.
  mPanel.SendMessage(WM_COMMAND, MAKEWPARAM(CSlideInfoPanel::kAutomaticId, BN_CLICKED), reinterpret_cast<LPARAM>(automatic));
  EXPECT_FALSE(mShow.GetAutoDuration()) << "refused without a soundtrack";
  EXPECT_TRUE(Checked(CSlideInfoPanel::kManualId));
  EXPECT_FALSE(Checked(CSlideInfoPanel::kAutomaticId));

  // The soundtrack's length is given by hand, so nothing here depends on reading the file named
  // next. With four slides it makes 10 / 4 = 2.5 seconds each.
  mShow.GetVideoInput().SetDuration(10);
  mShow.GetInputFile().SetFilePath("/music/song.mp3");
  EXPECT_TRUE(::IsWindowEnabled(automatic));
  ::SendMessage(automatic, BM_CLICK, 0, 0);
  EXPECT_TRUE(mShow.GetAutoDuration());
  EXPECT_TRUE(Checked(CSlideInfoPanel::kAutomaticId));
  EXPECT_FALSE(Checked(CSlideInfoPanel::kManualId));
  EXPECT_FALSE(Enabled(kDuration)) << "the soundtrack decides";
  EXPECT_EQ(Text(kDuration), "2.50") << "10 seconds over four slides";

  ::SendMessage(manual, BM_CLICK, 0, 0);
  EXPECT_FALSE(mShow.GetAutoDuration());
  EXPECT_TRUE(Enabled(kDuration));
  ::SendMessage(automatic, BM_CLICK, 0, 0);
  // Automatic was switched on again just above, so removing the soundtrack has to turn it off as
  // well as disable its button.
  mShow.GetInputFile().SetFilePath("");
  EXPECT_FALSE(mShow.GetAutoDuration()) << "no soundtrack, no automatic duration";
  EXPECT_TRUE(Checked(CSlideInfoPanel::kManualId));
  EXPECT_FALSE(::IsWindowEnabled(automatic));
  EXPECT_TRUE(Enabled(kDuration));
}

// The duration panel is created alone and is never given a show, so its detailed text must be
// empty and its controls can come only from the template.
TEST_F(SlideSettingsTest, TheBareDurationPanelIsMadeFromItsTemplate) {
  CSlideShowPanel bare;
  ASSERT_TRUE(bare.CreateInWindow(&mHost));
  EXPECT_TRUE(bare.GetDlgItem(CSlideInfoPanel::kDurationId));
  char text[32] = "";
  ::GetWindowText(bare.GetDlgItem(CSlideInfoPanel::kDurationGroupId)->GetSafeHwnd(), text, sizeof text);
  EXPECT_STREQ(text, "Slide Duration");
  bool ok = false;
  EXPECT_EQ(std::string(bare.GetDetailedText(ok)), "");
  // The window is destroyed while its C++ object is still in scope; the host, its parent, lives on
  // until TearDown.
  bare.DestroyWindow();
}

}  // namespace
