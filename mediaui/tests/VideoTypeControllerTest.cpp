// The output type controller without a display: the file types of the video and the audio
// variant, the sections each type shows, a choice stored in the model, and the summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureCatalogue.h"
#include "ListTexts.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CVideoTypeController.h"
#include "mfc/CComboBox.h"
#include "uikit/CExpandPanel.h"
#include "win32/Windows.h"

namespace {

using listtexts::Entries;

constexpr UINT IDD_SUMMARY = 7901;
// A dialog without controls, enough for a panel to be created from. It is defined before its
// registration, which takes its address; objects in one source file are initialised in the order
// they are written.
const SDialogTemplate kSummary{DS_CONTROL | DS_SETFONT | WS_CHILD, 0, "", "MS Sans Serif", 8, 0, 0, 100, 30, {}};
const CResourceRegistration kResources(&kSummary, {{RT_DIALOG, IDD_SUMMARY, &kSummary}});

// A codec panel that sums itself up with a fixed text.
class CSummaryPanel : public CPanel {
 public:
  explicit CSummaryPanel(const char* summary) : CPanel(IDD_SUMMARY), mSummary(summary) {}
  // Lowers ok when the panel is not sound and otherwise leaves it alone, so a false set by someone
  // earlier in the chain survives.
  CString GetDetailedText(bool& ok) override {
    if (!sound) ok = false;
    return mSummary;
  }
  // Public so that a test can make the panel unsound and see whether the controller passes that
  // on.
  bool sound = true;

 private:
  CString mSummary;
};

class VideoTypeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mCatalogue.AddAudio("PCM", {kSplitterAvi, kSplitterWav}, {{44100, 2, 16, 1411200}});
    mCatalogue.AddAudio("MPEG Layer-3", {kSplitterAvi, kSplitterMpeg1}, {{44100, 2, 16, 128000}});
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    ASSERT_TRUE(mTypes.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 200, 200}, &mHost, 11092));
    // The casts give the list one element type, as the panels are of three classes. All are shown
    // at first, so a panel found hidden later was hidden by the controller.
    for (CPanel* panel : {static_cast<CPanel*>(&mVideoSection), static_cast<CPanel*>(&mAudioSection),
                          static_cast<CPanel*>(&mVideoCodec), static_cast<CPanel*>(&mAudioCodec),
                          static_cast<CPanel*>(&mWindowsMedia)}) {
      ASSERT_TRUE(panel->CreateInWindow(&mHost));
      panel->ShowWindow(SW_SHOW);
    }
  }
  // Destroying the host also destroys its child windows, which the list and the panels are.
  void TearDown() override { mHost.DestroyWindow(); }
  // Reads the window's own style bit. IsWindowVisible would also depend on the parents, while the
  // question here is what the controller did to this one panel.
  static bool Visible(CWnd& window) { return (::GetWindowLongPtr(window.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0; }
  // The type is bound last, when the list and the panels it is shown in are all in place. The
  // audio panel works on the codec inside the same type, so both see the same settings.
  void Bind(CVideoTypeController& controller) {
    controller.SetControls(&mTypes);
    controller.SetExpandPanels(&mVideoSection, &mVideoCodec, &mAudioSection, &mAudioCodec, &mWindowsMedia);
    mAudioCodec.SetAudioCodec(&mType.GetAudioCodec());
    controller.SetVideoType(&mType);
  }

  // The controllers are locals of the tests, so they are gone before these members, to which they
  // hold pointers.
  CFixtureCatalogue mCatalogue;
  CWnd mHost;
  CComboBox mTypes;
  CExpandPanel mVideoSection, mAudioSection;
  CSummaryPanel mVideoCodec{"Xvid 320 x 240"};
  CAudioCodecPanel mAudioCodec{0};
  CSummaryPanel mWindowsMedia{"Video for broadband"};
  CVideoType mType;
};

// Goes both ways: a type set in the model moves the selection, the sections and the summary, and
// then a choice in the list is stored in the model.
TEST_F(VideoTypeControllerTest, TheVideoTypesShowTheirSectionsAndSumThemUp) {
  CVideoTypeController controller(false);
  Bind(controller);
  EXPECT_EQ(Entries(mTypes), (std::vector<std::string>{"AVI - Audio Video Interleave", "WMV - Windows Media Video"}));
  struct SCase {
    ESplitterType type;
    int selected;
    bool sections, windowsMedia;
    const char* summary;
  };
  // The order of the rows matters. The third expects selection 1 because the second left it there,
  // and the fourth shows that the sections come back after a type that hid them all.
  const SCase cases[] = {
      {kSplitterAvi, 0, true, false, "AVI Xvid 320 x 240"},
      {kSplitterWindowsMedia, 1, false, true, "WMV Video for broadband"},
      {kSplitterMpeg1, 1, false, false, ""},  // not offered: the selection stays, nothing shows
      {kSplitterAvi, 0, true, false, "AVI Xvid 320 x 240"},
  };
  for (const SCase& c : cases) {
    mType.SetSplitterType(c.type);
    EXPECT_EQ(mTypes.GetCurSel(), c.selected) << c.type;
    EXPECT_EQ(Visible(mVideoSection), c.sections) << c.type;
    EXPECT_EQ(Visible(mAudioSection), c.sections) << c.type;
    EXPECT_EQ(Visible(mWindowsMedia), c.windowsMedia) << c.type;
    bool ok = true;
    EXPECT_EQ(std::string(controller.GetText(ok)), c.summary) << c.type;
  }
  // SetCurSel sends no notification to the parent, so the test calls the handler that a user's
  // choice would reach.
  mTypes.SetCurSel(1);
  controller.EnterSplitterType();
  EXPECT_EQ(mType.GetSplitterType(), kSplitterWindowsMedia);
  EXPECT_TRUE(Visible(mWindowsMedia));
  // ok starts as true, so the false below can come from the panel's answer alone.
  mWindowsMedia.sound = false;
  bool ok = true;
  controller.GetText(ok);
  EXPECT_FALSE(ok) << "the panel's soundness is passed on";
}

// The audio variant switches between two panels instead of the expanding sections, so they are
// given through SetWindows. Every type but Windows Media shows the codec panel.
TEST_F(VideoTypeControllerTest, TheAudioTypesShowTheCodecOrWindowsMediaPanel) {
  CVideoTypeController controller(true);
  controller.SetControls(&mTypes);
  controller.SetWindows(&mAudioCodec, &mWindowsMedia);
  mAudioCodec.SetAudioCodec(&mType.GetAudioCodec());
  controller.SetVideoType(&mType);
  EXPECT_EQ(Entries(mTypes),
            (std::vector<std::string>{"WAV", "MP3 - MPEG Layer3", "WMA - Windows Media Audio", "AVI (Audio Only)"}));
  struct SCase {
    ESplitterType type;
    int selected;
    bool codec, windowsMedia;
    const char* summaryStart;
  };
  // In the last row selection and panel part ways: the list goes to -1, while the codec panel and
  // the summary still follow the model's type.
  const SCase cases[] = {
      {kSplitterWav, 0, true, false, "WAV "},
      {kSplitterMpeg1, 1, true, false, "MP3 "},
      {kSplitterWindowsMedia, 2, false, true, "WMA Video for broadband"},
      {kSplitterAvi, 3, true, false, "AVI "},
      {kSplitterOgg, -1, true, false, "OGG "},  // the list has no entry for it
  };
  for (const SCase& c : cases) {
    mType.SetSplitterType(c.type);
    EXPECT_EQ(mTypes.GetCurSel(), c.selected) << c.type;
    EXPECT_EQ(Visible(mAudioCodec), c.codec) << c.type;
    EXPECT_EQ(Visible(mWindowsMedia), c.windowsMedia) << c.type;
    bool ok = true;
    const std::string summary = controller.GetText(ok);
    // The codec's text depends on the format in force, so the table holds just the start of it.
    // For Windows Media the panel's text is fixed and the start is the whole summary.
    EXPECT_EQ(summary.substr(0, std::string(c.summaryStart).size()), c.summaryStart) << c.type;
    if (c.codec) {
      bool codecOk = true;
      // Pins down the rest for the codec rows: the type's short name and a space, then exactly
      // what the panel says of itself.
      EXPECT_EQ(summary, c.summaryStart + std::string(mAudioCodec.GetDetailedText(codecOk))) << c.type;
    }
  }
  // The model still holds Ogg from the last row, so finding MPEG-1 afterwards proves that the
  // choice was stored.
  mTypes.SetCurSel(1);
  controller.EnterSplitterType();
  EXPECT_EQ(mType.GetSplitterType(), kSplitterMpeg1);
}

// Without a bound type, Refresh still fills the list with the two video types but selects none,
// and the panels keep the visible state that SetUp gave them.
TEST_F(VideoTypeControllerTest, WithoutATypeTheListIsFilledAndNothingChanges) {
  CVideoTypeController controller(false);
  controller.SetControls(&mTypes);
  controller.SetExpandPanels(&mVideoSection, &mVideoCodec, &mAudioSection, &mAudioCodec, &mWindowsMedia);
  controller.Refresh();
  EXPECT_EQ(mTypes.GetCount(), 2);
  EXPECT_EQ(mTypes.GetCurSel(), -1);
  EXPECT_TRUE(Visible(mWindowsMedia));
  EXPECT_TRUE(Visible(mVideoSection));
  mTypes.SetCurSel(1);
  // Must be harmless with an entry selected and no type to store it in; the summary stays empty as
  // well.
  controller.EnterSplitterType();  // nothing bound takes it
  bool ok = true;
  EXPECT_EQ(std::string(controller.GetText(ok)), "");
}

}  // namespace
