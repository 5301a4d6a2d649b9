// Typing into the toolkit's fields on the display: the entry field and the entry combo commit
// their text on Enter and when the focus leaves them, never on other keys; the font size list
// keeps a size typed into it.
#include <algorithm>
#include <vector>

#include "ControlScene.h"
#include "EntryCommits.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "uikit/CFontSizeCombo.h"

namespace {

constexpr UINT kField = 701, kOther = 702, kCombo = 703, kSizes = 10066;

// Puts the two entry controls and a plain edit field in one host window. A single listener hears
// both entry controls, and the tests tell them apart by the sender it noted.
class EntriesUiTest : public uitest::ControlScene {
 protected:
  void SetUp() override {
    uitest::ControlScene::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // checked again before windows are made.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(host.Create(360, 220));
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, {20, 20, 200, 44}, &host, kField));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, {20, 60, 200, 84}, &host, kOther));
    // The height of 120 covers the dropped list as well as the field, as is usual for a combo box.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, {20, 100, 200, 220}, &host, kCombo));
    for (const char* rate : {"25", "29.97", "30"}) combo.AddString(rate);
    field.AddListener(&commits);
    combo.AddListener(&commits);
    // The simulator clicks at real screen positions, so the window must be on the screen before a
    // test sends input.
    Shown(host);
  }
  static CString Text(const CWnd& window) {
    CString text;
    window.GetWindowText(text);
    return text;
  }

  CEntryField field;
  CEdit other;
  CEntryCombo combo;
  CEntryCommits commits;
};

TEST_F(EntriesUiTest, AFieldCommitsOnEnterAndOnLosingTheFocusOnly) {
  Click(field, 20, 10);
  // Simulated input reaches the window through the message loop, so each step waits for its effect
  // before the next one relies on it.
  ASSERT_TRUE(Until([&] { return GetFocus() == field.GetSafeHwnd(); }));
  simulator.Text("640");
  ASSERT_TRUE(Until([&] { return Text(field) == "640"; }));
  // The caret stands after "640". Left moves it between 4 and 0, and Backspace then removes the 4,
  // leaving "60".
  simulator.Char(WXK_LEFT);
  simulator.Char(WXK_BACK);
  ASSERT_TRUE(Until([&] { return Text(field) == "60"; })) << Text(field);
  EXPECT_EQ(commits.Of(&field), 0) << "typing, arrows and erasing commit nothing";

  simulator.Char(WXK_RETURN);
  ASSERT_TRUE(Until([&] { return commits.Of(&field) == 1; }));
  int start = -1, end = -1;
  field.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2) << "the whole text is selected after Enter";
  EXPECT_EQ(GetFocus(), field.GetSafeHwnd());
  EXPECT_TRUE(Picture("entry-field-after-enter"));

  // The text hasn't changed since Enter, yet losing the focus counts as a second commit.
  Click(other, 20, 10);
  ASSERT_TRUE(Until([&] { return commits.Of(&field) == 2; })) << "leaving the field commits again";
  EXPECT_EQ(GetFocus(), other.GetSafeHwnd());
  simulator.Text("12");
  simulator.Char(WXK_RETURN);
  // No commit is expected, so there is no count to wait for. Waiting until the release of Enter
  // has been handled makes sure a wrong commit would have shown up in the check below.
  ASSERT_TRUE(UntilPumped({WM_KEYUP}, VK_RETURN));
  EXPECT_EQ(Text(other), "12");
  EXPECT_EQ(commits.Of(&field), 2) << "another control's keys are not the field's";
}

TEST_F(EntriesUiTest, AComboCommitsAsItsBroadcasterOnEnterAndOnLeavingItsField) {
  Click(combo, 20, 10);
  // The focus goes to the edit field inside the combo box and not to the combo box itself, hence
  // the test for a child window.
  ASSERT_TRUE(Until([&] { return ::IsChild(combo.GetSafeHwnd(), GetFocus()) != FALSE; }))
      << "the field has the focus, not " << GetFocus() << " (the combo box " << combo.GetSafeHwnd() << ")";
  simulator.Text("23.976");
  ASSERT_TRUE(Until([&] { return Text(combo) == "23.976"; })) << Text(combo);
  // The sender noted for a combo box is its broadcaster, so counting by the address of the combo
  // object would be the wrong key.
  EXPECT_EQ(commits.Of(combo.GetBroadcaster()), 0);

  simulator.Char(WXK_RETURN);
  ASSERT_TRUE(Until([&] { return commits.Of(combo.GetBroadcaster()) == 1; }));
  EXPECT_EQ(commits.Of(&field), 0);
  EXPECT_EQ(Text(combo), "23.976");
  EXPECT_TRUE(Picture("entry-combo-after-enter"));

  Click(other, 20, 10);
  ASSERT_TRUE(Until([&] { return commits.Of(combo.GetBroadcaster()) == 2; })) << "leaving the field commits";
  // Counts all senders together: the two commits above are the only ones, and the entry field
  // added none.
  EXPECT_EQ(commits.firsts.size(), 2u);
}

TEST_F(EntriesUiTest, TheSizeListStartsAtTwelveAndKeepsASizeTypedIntoIt) {
    CFontSizeCombo sizes;
  ASSERT_TRUE(sizes.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, {220, 20, 300, 220}, &host, kSizes));
  EXPECT_EQ(sizes.GetCount(), 17);
  // Indexes count from 0, so 12 is the fifth of the 17 sizes.
  EXPECT_EQ(sizes.GetCurSel(), 4) << "12 points";
  EXPECT_EQ(sizes.GetSize(), 12);

  Click(sizes, 20, 10);
  ASSERT_TRUE(Until([&] { return ::IsChild(sizes.GetSafeHwnd(), GetFocus()) != FALSE; }));
  // End puts the caret behind the "12" and the two Backspaces erase it, so the field holds just
  // "15" afterwards.
  simulator.Char(WXK_END);
  simulator.Char(WXK_BACK);
  simulator.Char(WXK_BACK);
  simulator.Text("15");
  ASSERT_TRUE(Until([&] { return sizes.GetSize() == 15; })) << "a typed size that the list does not have";
  EXPECT_TRUE(Picture("font-size-typed"));
  // With no entry for 15 the list has no current selection, -1, but the size still reads as 15.
  // Code that needs the size must therefore ask GetSize and not look it up by index.
  sizes.Select(15);
  EXPECT_EQ(sizes.GetCurSel(), -1);
  EXPECT_EQ(sizes.GetSize(), 15);
  // 36 is in the list, so setting it selects an entry again, at index 14.
  sizes.SetSize(36);
  EXPECT_EQ(sizes.GetCurSel(), 14);
  EXPECT_EQ(sizes.GetSize(), 36);
}

}  // namespace
