// The input panels without a display: what they show of a probed input's picture and sound, the
// aspect ratio the user chooses, types or resets, the tabs, and the row of both aspect ratios
// with the scaling.
#include <gtest/gtest.h>

#include <string>

#include "mediadata/CVideoInput.h"
#include "mediadata/CVideoOutput.h"
#include "mediaui/CAspectRatioPanel.h"
#include "mediaui/CInputPanel.h"
#include "mfc/CWnd.h"
#include "win32/Windows.h"

namespace {

// Drives the input panels by sending them window messages, with no pointer or display, and checks
// the bound model objects and the controls' texts. The fixture owns a visible host window and one
// input filled with known values; each test creates its panel under that host and binds it to the
// input. The helpers act as the user: they change a control, then send the parent the
// notification. The checks follow directly, because sent messages are handled before the call
// returns.
class InputPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    CVideoInfo& video = mInput.GetVideoInfo();
    video.SetWidth(640);
    video.SetHeight(480);
    video.SetFrameRate(23.976);
    // Deliberately not the ratio of the pixels: 640 by 480 is 4:3, so a panel showing 16 x 9 must
    // have taken it from here.
    video.SetOriginalAspectRatio(16.0 / 9.0);
    CAudioInfo& audio = mInput.GetAudioInfo();
    audio.SetSampleRate(44100);
    audio.SetChannelCount(1);
    audio.SetBitsPerSample(8);
  }
  // Runs after the test body, so the panels, which are locals there, are gone before their host
  // window.
  void TearDown() override { mHost.DestroyWindow(); }

  static std::string Text(CWnd& panel, int id) {
    CString text;
    panel.GetDlgItemText(id, text);
    return static_cast<const char*>(text);
  }
  static HWND Item(CWnd& panel, int id) { return ::GetDlgItem(panel.GetSafeHwnd(), id); }
  static int Count(CWnd& panel, int id) { return static_cast<int>(::SendMessage(Item(panel, id), CB_GETCOUNT, 0, 0)); }
  static std::string Selected(CWnd& panel, int id) {
    const int index = static_cast<int>(::SendMessage(Item(panel, id), CB_GETCURSEL, 0, 0));
    if (index < 0) return "";
    // CB_GETLBTEXT is given no buffer size, so an entry may have at most 63 characters and the
    // terminator.
    char text[64] = "";
    ::SendMessage(Item(panel, id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The user picks the entry of that text.
  static void Choose(CWnd& panel, int id, const char* text) {
    // The text must match a whole entry. If none does, the index is CB_ERR, which clears the
    // selection in the next call.
    const LRESULT index = ::SendMessage(Item(panel, id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ::SendMessage(Item(panel, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE by itself; without this message the panel would not
    // learn of the choice.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(panel, id)));
  }
  // The user types into the combo's field and presses Enter.
  static void TypeAndEnter(CWnd& panel, int id, const char* text) {
    // The combo's typing field is its child window, and the key message must be aimed at that.
    HWND edit = ::GetWindow(Item(panel, id), GW_CHILD);
    ::SetWindowText(edit, text);
    MSG message{edit, WM_KEYUP, VK_RETURN, 0, 0, {}};
    // As in a message loop, the panel and its parents may take the key first; it is dispatched
    // only if none of them does.
    if (!CWnd::WalkPreTranslateTree(nullptr, &message)) DispatchMessage(&message);
  }
  static void Click(CWnd& panel, int id) {
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(panel, id)));
  }

  CWnd mHost;
  CVideoInput mInput;
};

TEST_F(InputPanelsTest, TheVideoPanelShowsTheProbedPictureAndTakesAChosenTypedOrResetRatio) {
  CInputPanel panel(&mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetVideoInput(&mInput);
  CVideoInputPanel& video = panel.GetVideoPanel();
  constexpr int ratio = CVideoInputPanel::kAspectRatioId;
  EXPECT_EQ(Text(video, CVideoInputPanel::kWidthId), "640");
  EXPECT_EQ(Text(video, CVideoInputPanel::kHeightId), "480");
  EXPECT_EQ(Text(video, CVideoInputPanel::kFrameRateId), "23.98");
  EXPECT_EQ(Selected(video, ratio), "16 x 9 - Wide");

  // Bound again, or the input loaded anew: the list keeps its four entries.
  panel.SetVideoInput(nullptr);
  panel.SetVideoInput(&mInput);
  mInput.Notify(kObjectChangedCode, 0, 0);
  // A list refilled without being emptied would count more than four here.
  EXPECT_EQ(Count(video, ratio), 4);

  Choose(video, ratio, "4 x 3 - TV");
  EXPECT_EQ(mInput.GetVideoInfo().GetAspectRatio(), 4.0 / 3.0);
  Click(video, CVideoInputPanel::kResetId);
  EXPECT_EQ(mInput.GetVideoInfo().GetAspectRatio(), 16.0 / 9.0) << "Reset: the probed ratio";

  // The order of rows matters: "wide" and "0" are refused, so the ratio stays at the 1.5 from the
  // first row and the field goes back to "1.50".
  const struct {
    const char* typed;
    double stored;
    const char* shown;
  } typed[] = {{"1.5", 1.5, "1.50"}, {"wide", 1.5, "1.50"}, {"0", 1.5, "1.50"}, {"2.35", 2.35, "2.35"}};
  for (const auto& c : typed) {
    TypeAndEnter(video, ratio, c.typed);
    EXPECT_EQ(mInput.GetVideoInfo().GetAspectRatio(), c.stored) << c.typed;
    EXPECT_EQ(Text(video, ratio), c.shown) << c.typed;
  }

  // Nothing is bound again here: the setter alone has to bring the new text to the panel.
  mInput.GetVideoInfo().SetFrameRate(25);
  EXPECT_EQ(Text(video, CVideoInputPanel::kFrameRateId), "25 fps - PAL");
}

TEST_F(InputPanelsTest, TheAudioPanelShowsTheSoundWithRadiosThatOnlyShowIt) {
  CInputPanel panel(&mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetVideoInput(&mInput);
  CAudioInputPanel& audio = panel.GetAudioPanel();
  EXPECT_EQ(Text(audio, CAudioInputPanel::kSampleRateId), "44.1 khz - CD Quality");
  EXPECT_EQ(Text(audio, CAudioInputPanel::kBitsId), "8");
  // Gives checked and enabled as a pair. The radio that applies is both, the other neither, so a
  // user cannot switch to it.
  const auto radio = [&](int id) {
    return std::pair{::SendMessage(Item(audio, id), BM_GETCHECK, 0, 0) == BST_CHECKED, ::IsWindowEnabled(Item(audio, id)) != FALSE};
  };
  EXPECT_EQ(radio(CAudioInputPanel::kMonoId), (std::pair{true, true}));
  EXPECT_EQ(radio(CAudioInputPanel::kStereoId), (std::pair{false, false}));
  mInput.GetAudioInfo().SetChannelCount(2);
  mInput.GetAudioInfo().SetBitsPerSample(24);
  EXPECT_EQ(radio(CAudioInputPanel::kStereoId), (std::pair{true, true}));
  EXPECT_EQ(radio(CAudioInputPanel::kMonoId), (std::pair{false, false}));
  EXPECT_EQ(Text(audio, CAudioInputPanel::kBitsId), "16");

  // The tabs: video first, the audio panel on the second tab.
  panel.ShowWindow(SW_SHOW);
  // IsWindowVisible also requires visible parents, which is why the host is created with
  // WS_VISIBLE.
  EXPECT_TRUE(panel.GetVideoPanel().IsWindowVisible());
  EXPECT_FALSE(audio.IsWindowVisible());
  HWND tabs = Item(panel, CInputPanel::kTabsId);
  ::SendMessage(tabs, TCM_SETCURSEL, 1, 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the notification that swaps the panels is built by
  // hand.
  NMHDR notify{tabs, CInputPanel::kTabsId, TCN_SELCHANGE};
  panel.SendMessage(WM_NOTIFY, CInputPanel::kTabsId, reinterpret_cast<LPARAM>(&notify));
  EXPECT_TRUE(audio.IsWindowVisible());
  EXPECT_FALSE(panel.GetVideoPanel().IsWindowVisible());
}

TEST_F(InputPanelsTest, TheAspectRatioRowSetsBothRatiosAndTheScaling) {
  CVideoOutput output;
  CAspectRatioPanel panel(&mHost);
  ASSERT_TRUE(panel.CreateInWindow(&mHost));
  panel.SetVideoInput(&mInput.GetVideoInfo());
  panel.SetVideoOutput(&output);
  Choose(panel, CAspectRatioPanel::kInputAspectRatioId, "2.35");
  Choose(panel, CAspectRatioPanel::kOutputAspectRatioId, "16 x 9 - Wide");
  Choose(panel, CAspectRatioPanel::kScalingId, CVideoOutputController::kPanScanText);
  EXPECT_EQ(mInput.GetVideoInfo().GetAspectRatio(), 2.35);
  EXPECT_EQ(output.GetAspectRatio(), 16.0 / 9.0);
  EXPECT_EQ(output.GetScaling(), kPanScan);
  // The output ratio was already 16:9, so only the input's return from 2.35 shows the reset at
  // work.
  Click(panel, CAspectRatioPanel::kResetId);
  EXPECT_EQ(mInput.GetVideoInfo().GetAspectRatio(), 16.0 / 9.0);
  EXPECT_EQ(Selected(panel, CAspectRatioPanel::kInputAspectRatioId), "16 x 9 - Wide");
}

}  // namespace
