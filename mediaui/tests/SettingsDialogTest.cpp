// The options dialog and its MPEG channel panel without a display: the channel handed in checks
// its radio button (another value none), a click picks a channel, and only OK hands the choice
// back.
#include <gtest/gtest.h>

#include "com/Runtime.h"
#include "mediaui/CDirectShowDialog.h"
#include "mediaui/CDirectShowSettingsDialog.h"
#include "mediaui/CMpegChannelPanel.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CWnd.h"
#include "win32/Dialog.h"
#include "win32/Windows.h"

namespace {

// Checks the channel choice at two levels: the panel alone on a host window, and the whole modal
// dialog driven by answers queued in advance. The control ids let the tests read the radio buttons
// and name the one an answer clicks. Answers must be queued before DoModal, and the result is read
// as a caller would, from the dialog after OK and from the old value otherwise. A last test
// watches COM's initialisation around a dialog's lifetime.
constexpr int IDC_LEFT = 11129, IDC_RIGHT = 11130, IDC_BOTH = 11131;

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queued answers live outside the fixture, so they are cleared on both sides of a test to
    // keep one test's leftovers from another's dialog.
    ClearModalDialogAnswers();
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, nullptr, nullptr));
  }
  void TearDown() override {
    mHost.DestroyWindow();
    ClearModalDialogAnswers();
  }
  static int Checked(CWnd& panel, int id) { return static_cast<int>(::SendDlgItemMessage(panel.GetSafeHwnd(), id, BM_GETCHECK, 0, 0)); }

  CWnd mHost;
};

TEST_F(SettingsDialogTest, TheChannelHandedInChecksItsRadioButtonAndAnotherValueNone) {
  struct SCase {
    LONG channel;
    int left, right, both;
  };
  for (const SCase& c : {SCase{1, 1, 0, 0}, SCase{2, 0, 1, 0}, SCase{3, 0, 0, 1}, SCase{0, 0, 0, 0}, SCase{7, 0, 0, 0}}) {
    CMpegChannelPanel panel;
    // Handed in before the window exists, so the buttons' first state has to come from the stored
    // channel.
    panel.SetChannel(c.channel);
    ASSERT_TRUE(panel.CreateInWindow(&mHost));
    EXPECT_EQ(Checked(panel, IDC_LEFT), c.left) << c.channel;
    EXPECT_EQ(Checked(panel, IDC_RIGHT), c.right) << c.channel;
    EXPECT_EQ(Checked(panel, IDC_BOTH), c.both) << c.channel;
    EXPECT_EQ(panel.GetChannel(), c.channel) << "unchanged without a click";
    panel.DestroyWindow();
  }
  CMpegChannelPanel fresh;
  EXPECT_EQ(fresh.GetChannel(), 3) << "both channels when none was handed in";
}

TEST_F(SettingsDialogTest, OnlyOkHandsTheClickedChannelBack) {
  using EAction = SDialogAnswer::EAction;
  struct SCase {
    const char* what;
    LONG given;
    int clicked;  // 0: none
    int button;
    INT_PTR result;
    LONG read;
  };
  const SCase cases[] = {
      {"right, OK", 3, IDC_RIGHT, IDOK, IDOK, 2},
      {"left, OK", 2, IDC_LEFT, IDOK, IDOK, 1},
      {"both, OK", 7, IDC_BOTH, IDOK, IDOK, 3},
      {"nothing, OK", 7, 0, IDOK, IDOK, 7},
      {"left, Cancel", 3, IDC_LEFT, IDCANCEL, IDCANCEL, 3},
  };
  for (const SCase& c : cases) {
    CDirectShowSettingsDialog dialog(&mHost);
    dialog.SetChannel(c.given);
    SDialogAnswer answer;
    // With 0 no step is queued and the dialog is only closed, which is how 7 comes back as 7
    // although no button stands for it.
    if (c.clicked) answer.steps.push_back({c.clicked, EAction::Check, "", true});
    answer.button = c.button;
    QueueDialogAnswer(answer);
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(result, c.result) << c.what;
    // The caller reads the choice after OK only, so a cancel changes nothing.
    const LONG kept = result == IDOK ? dialog.GetChannel() : c.given;
    EXPECT_EQ(kept, c.read) << c.what;
  }
  const std::vector<SDialogSeen> seen = TakeDialogsSeen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].caption, "Settings");
}

TEST(CDirectShowDialog, KeepsComInitialisedWhileItLives) {
  {
    const CDirectShowDialog dialog(mediaui::kSettingsDialogId);
    // CoInitialize answers S_FALSE when the thread is already initialised, yet that call counts
    // too and needs its own CoUninitialize. Without it the S_OK below could not come back.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "initialised by the dialog";
    CoUninitialize();
  }
  EXPECT_EQ(CoInitialize(nullptr), S_OK) << "and no longer once it is gone";
  CoUninitialize();
}

}  // namespace
