// The entry field and entry combo without a display: which keys and focus changes commit, and
// what a listener is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ControlHost.h"
#include "EntryCommits.h"
#include "mfc/CEdit.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"

namespace {

// The same controls as in the display tests, but driven by direct calls and hand-made messages.
// Effects are there when a call returns, so nothing has to wait.
class EntryControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create());
    ASSERT_TRUE(field.Create(WS_VISIBLE | WS_TABSTOP, {10, 10, 110, 30}, &host, 701));
    ASSERT_TRUE(other.Create(WS_VISIBLE | WS_TABSTOP, {10, 40, 110, 60}, &host, 702));
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, {10, 70, 110, 170}, &host, 703));
    field.AddListener(&commits);
    combo.AddListener(&commits);
  }
  // A key released in a window, through the thread's pre-translation first, as a pump does.
  static void Release(HWND window, UINT key) {
    MSG message{window, WM_KEYUP, key, 0, 0, {}};
    // A message taken by pre-translation is not dispatched as well, or the key would be handled
    // twice. The null first argument sets no window at which the walk up the parents stops.
    if (!CWnd::WalkPreTranslateTree(nullptr, &message)) DispatchMessage(&message);
  }

  uitest::CHost host;
  CEntryField field;
  CEdit other;
  CEntryCombo combo;
  CEntryCommits commits;
};

TEST_F(EntryControlsTest, AFieldCommitsOnEnterWithItsTextSelectedAndOnLosingTheFocus) {
  field.SetFocus();
  field.SetWindowText("640");
  // Collapses the selection to a caret, so the range 0 to 3 found after Enter must come from the
  // commit.
  field.SetSel(1, 1);
  for (UINT key : {static_cast<UINT>('6'), static_cast<UINT>(VK_LEFT), static_cast<UINT>(VK_TAB), static_cast<UINT>(VK_ESCAPE)})
    Release(field, key);
  EXPECT_TRUE(commits.firsts.empty()) << "other keys commit nothing";
  Release(field, VK_RETURN);
  // Comparing the whole list checks the number of commits and the sender at once.
  ASSERT_EQ(commits.firsts, std::vector<const void*>{&field});
  int start = -1, end = -1;
  field.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(GetFocus(), field.GetSafeHwnd());
  other.SetFocus();
  EXPECT_EQ(commits.Of(&field), 2) << "and again as the focus leaves";
}

TEST_F(EntryControlsTest, AComboCommitsAsItsBroadcasterOnEnterInItsFieldAndOnLeavingIt) {
  // The key messages below go to this inner field, as they would when a user types, and the combo
  // box has to commit on them.
  HWND edit = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD);
  ASSERT_TRUE(edit) << "a drop-down combo box has a field";
  ::SetFocus(edit);
  combo.SetWindowText("23.976");
  // Setting the text and releasing a letter key both happen before the check, so neither may
  // commit.
  Release(edit, 'A');
  EXPECT_TRUE(commits.firsts.empty());
  Release(edit, VK_RETURN);
  ASSERT_EQ(commits.firsts, std::vector<const void*>{combo.GetBroadcaster()});
  // The focus leaves the inner field here, and the commit still carries the combo's broadcaster as
  // its sender.
  other.SetFocus();
  EXPECT_EQ(commits.Of(combo.GetBroadcaster()), 2);
  EXPECT_EQ(commits.Of(&field), 0);
}

}  // namespace
