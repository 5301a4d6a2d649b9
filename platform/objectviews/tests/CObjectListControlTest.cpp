// The object list control without a display: rows follow the bound list's items, cells are read
// back from the list view, a change redraws its own row only, the selection goes both ways and a
// check box the object refuses is put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enginebase/CPersistList.h"
#include "objectviews/CObjectListControl.h"
#include "objectviews/CObjectListDisplay.h"

namespace {

constexpr LONG kNameCode = MakeFourCharCode("tstn");

// An object with a name and a check flag that only odd numbers take.
class CNamed final : public CPersistObject {
 public:
  explicit CNamed(int number) : mNumber(number) {}
  int GetNumber() const { return mNumber; }
  void Rename(int number) {
    mNumber = number;
    Notify(kNameCode, 0, 0);
  }
  bool IsChecked() const { return mChecked; }
  bool SetChecked(bool checked) {
    if (checked && mNumber % 2 == 0) return false;
    mChecked = checked;
    return true;
  }

 private:
  int mNumber;
  bool mChecked = false;
};

// A row that redraws when its object is renamed.
class CNamedRow final : public CObjectListDisplay {
 public:
  using CObjectListDisplay::CObjectListDisplay;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override {
    if (code != kNameCode) return CObjectListDisplay::Respond(code, sender, value1, value2);
    Redraw();
    return true;
  }
};

class CNamedList final : public CObjectListControl {
 public:
  void CreateListHeaders() override {
    InsertColumn(0, "Name", LVCFMT_LEFT, 120, -1);
    InsertColumn(1, "Double", LVCFMT_LEFT, 80, -1);
  }
  CObjectDisplay* CreateChildDisplay(CPersistObject*) override { return new CNamedRow(this); }
  CString GetObjectText(CPersistObject* object, int column, bool) override {
    ++reads;
    const int number = static_cast<CNamed*>(object)->GetNumber();
    return std::to_string(column == 0 ? number : 2 * number).c_str();
  }
  bool GetObjectChecked(CPersistObject* object) override { return static_cast<CNamed*>(object)->IsChecked(); }
  bool CheckObject(CPersistObject* object, bool checked) override {
    return static_cast<CNamed*>(object)->SetChecked(checked);
  }
  int reads = 0;
};

// A listener of the root's selection messages.
class CSelectionLog final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kChildSelectionMessage) heard.push_back(*static_cast<const bool*>(p2));
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<bool> heard;
};

class ObjectListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mParent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr));
    ASSERT_TRUE(mList.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, RECT{0, 0, 300, 400}, &mParent, 1000));
    mList.SetExtendedStyle(LVS_EX_CHECKBOXES);
  }
  void TearDown() override {
    mList.SetObject(nullptr);
    mParent.DestroyWindow();
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) mItems.Add(new CNamed(i));
  }
  std::string Cell(int row, int column) { return static_cast<const char*>(mList.GetItemText(row, column)); }
  // The reads of one paint of whatever was invalidated.
  int ReadsOfNextPaint() {
    mList.reads = 0;
    mList.UpdateWindow();
    return mList.reads;
  }

  CWnd mParent;
  CNamedList mList;
  CPersistList mItems{true};
};

TEST_F(ObjectListTest, RowsFollowTheListsItems) {
  Fill(3);
  mList.SetObject(&mItems);
  ASSERT_EQ(mList.GetItemCount(), 3);
  EXPECT_EQ(mList.GetColumnWidth(1), 80);
  EXPECT_EQ(Cell(2, 0), "2");
  EXPECT_EQ(Cell(2, 1), "4");
  mItems.AddAt(new CNamed(7), 1);
  ASSERT_EQ(mList.GetItemCount(), 4);
  EXPECT_EQ(Cell(1, 0), "7");
  EXPECT_EQ(Cell(2, 0), "1");
  CPersistObject* second = mItems.GetAt(2);
  mItems.Remove(second);
  delete second;
  ASSERT_EQ(mList.GetItemCount(), 3);
  EXPECT_EQ(Cell(2, 0), "2");
  EXPECT_EQ(mList.GetRowObject(1), mItems.GetAt(1));
  mList.SetObject(nullptr);
  EXPECT_EQ(mList.GetItemCount(), 0);
}

TEST_F(ObjectListTest, AChangeOfOneOfAThousandRowsReadsThatRowOnly) {
  Fill(1000);
  mList.SetObject(&mItems);
  const int firstPaint = ReadsOfNextPaint();
  // One page of rows is drawn, not the thousand.
  EXPECT_GT(firstPaint, 0);
  EXPECT_LT(firstPaint, 2 * 40);
  EXPECT_EQ(ReadsOfNextPaint(), 0);
  static_cast<CNamed*>(mItems.GetAt(3))->Rename(33);
  EXPECT_EQ(ReadsOfNextPaint(), 2);  // its two cells
  EXPECT_EQ(Cell(3, 1), "66");
  // A row added below the page costs no drawing at all; one added on it, one page at most.
  mItems.Add(new CNamed(1000));
  EXPECT_EQ(ReadsOfNextPaint(), 0);
  mItems.AddAt(new CNamed(-1), 0);
  EXPECT_LE(ReadsOfNextPaint(), firstPaint);
}

TEST_F(ObjectListTest, TheSelectionGoesBothWays) {
  Fill(3);
  mList.SetObject(&mItems);
  CSelectionLog log;
  mList.AddListener(&log);
  mList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(mList.GetChildDisplay(1)->IsSelected());
  EXPECT_EQ(mList.GetSelection(), mList.GetChildDisplay(1));
  EXPECT_EQ(log.heard, std::vector<bool>{true});
  mList.GetChildDisplay(2)->Select(true);
  EXPECT_TRUE(mList.GetItemState(2, LVIS_SELECTED) & LVIS_SELECTED);
  mList.SelectAll(false);
  EXPECT_EQ(mList.GetSelectedCount(), 0u);
  EXPECT_EQ(mList.GetSelectionCount(), 0);
  mList.RemoveListener(&log);
}

TEST_F(ObjectListTest, ACheckBoxTheObjectRefusesIsPutBack) {
  Fill(2);
  mList.SetObject(&mItems);
  mList.SetCheck(1, TRUE);
  EXPECT_TRUE(static_cast<CNamed*>(mItems.GetAt(1))->IsChecked());
  EXPECT_TRUE(mList.GetCheck(1));
  mList.SetCheck(0, TRUE);  // 0 is even: refused
  EXPECT_FALSE(static_cast<CNamed*>(mItems.GetAt(0))->IsChecked());
  EXPECT_FALSE(mList.GetCheck(0));
}

}  // namespace
