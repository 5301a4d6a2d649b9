/*
 * Checks the list view's stored data, its selection and its notices, and then image lists by
 * themselves. The small helpers wrap the structures that the messages need; the tests send
 * messages and compare results, and Take fetches the notices gathered since it was last called.
 * Calling Take before an action therefore drops the notices of the set-up. Mouse positions assume
 * a header of 20 pixels and rows of 16.
 */
#include "ControlFixture.h"

namespace {

using ListViewTest = ControlTest;

// Returns the index the view gave the column, which differs from the one asked for when that lies
// past the end. The cast is there because the structure has no const text pointer.
LRESULT InsertColumn(HWND view, int index, const char* text, int width) {
  LVCOLUMN column{LVCF_TEXT | LVCF_WIDTH, 0, width, const_cast<LPSTR>(text), 0, 0, 0, 0};
  return SendMessage(view, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// Returns the row's real index, which can differ from the one asked for in a sorted view or past
// the end.
LRESULT InsertItem(HWND view, int index, const char* text, LPARAM data) {
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = const_cast<LPSTR>(text);
  item.lParam = data;
  item.iImage = 0;
  return SendMessage(view, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void SetSubItem(HWND view, int index, int column, const char* text) {
  LVITEM item{};
  item.iSubItem = column;
  item.pszText = const_cast<LPSTR>(text);
  SendMessage(view, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// The capacity in cchTextMax tells the view how much it may write, terminator included.
std::string SubItem(HWND view, int index, int column) {
  char text[64] = {};
  LVITEM item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessage(view, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

// The mask always holds both bits, so leaving one out of `state` clears it: LVIS_SELECTED alone
// also takes the focus off the row.
LRESULT Select(HWND view, int index, UINT state) {
  LVITEM item{};
  item.state = state;
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  return SendMessage(view, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Compares the items' data, not their indexes. The larger comes first: 3 against 1 gives -1, 1
// against 3 gives 1, and equal values give 0.
int ByDataDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b; }

TEST_F(ListViewTest, ReportViewsHoldColumnsRowsAndSubItems) {
  HWND view = Make(WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS, "", 1000, 400, 200);
  EXPECT_EQ(InsertColumn(view, 0, "Convert from", 160), 0);
  EXPECT_EQ(InsertColumn(view, 1, "Convert to", 160), 1);
  EXPECT_EQ(InsertColumn(view, 5, "Duration", 70), 2) << "past the end: appended";
  EXPECT_EQ(InsertItem(view, 0, "a.avi", 1), 0);
  EXPECT_EQ(InsertItem(view, 9, "b.mpg", 2), 1);
  // Inserting at 0 pushes the others down, so the rows are now c.wmv, a.avi, b.mpg with the data
  // 3, 1, 2.
  EXPECT_EQ(InsertItem(view, 0, "c.wmv", 3), 0);
  SetSubItem(view, 1, 2, "00:01:02.03");
  EXPECT_EQ(SubItem(view, 1, 0), "a.avi");
  EXPECT_EQ(SubItem(view, 1, 2), "00:01:02.03");
  EXPECT_EQ(SubItem(view, 1, 1), "");
  EXPECT_EQ(SendMessage(view, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(view, LVM_GETCOLUMNWIDTH, 1, 0), 160);
  SendMessage(view, LVM_SETCOLUMNWIDTH, 2, LVSCW_AUTOSIZE);
  // The text has 11 characters of 6 pixels each, plus 12 pixels of margin, which makes 78.
  EXPECT_EQ(SendMessage(view, LVM_GETCOLUMNWIDTH, 2, 0), 11 * 6 + 12);
  // Starting from -1 searches from the first row. The data 2 belongs to b.mpg in row 2.
  LVFINDINFO find{LVFI_PARAM, nullptr, 2, {}, 0};
  EXPECT_EQ(SendMessage(view, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 2);
  // A partial search matches the beginning of the text and ignores case, so "A." finds a.avi.
  LVFINDINFO partial{LVFI_STRING | LVFI_PARTIAL, "A.", 0, {}, 0};
  EXPECT_EQ(SendMessage(view, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&partial)), 1);
  RECT row;
  // On the way in `left` names the part wanted; the answer overwrites it.
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessage(view, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
  EXPECT_EQ(row.top, 20 + 16);
  EXPECT_EQ(row.right, 160 + 160 + 78);

  Take();
  SendMessage(view, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByDataDescending));
  EXPECT_EQ(SubItem(view, 0, 0), "c.wmv");
  EXPECT_EQ(SubItem(view, 2, 0), "a.avi");
  EXPECT_EQ(SubItem(view, 2, 2), "00:01:02.03") << "sub-items move with their row";
  EXPECT_EQ(SendMessage(view, LVM_DELETECOLUMN, 1, 0), TRUE);
  EXPECT_EQ(SubItem(view, 2, 1), "00:01:02.03") << "the later columns move down";
}

TEST_F(ListViewTest, SelectionChangesAreAnnouncedAndClicksSelect) {
  HWND view = Make(WC_LISTVIEW, LVS_REPORT, "", 1000, 400, 200);
  InsertColumn(view, 0, "Convert from", 160);
  for (int i = 0; i < 4; ++i) InsertItem(view, i, "file", i);
  // Drops what the insertions announced.
  Take();
  const SNotice changing = Notify(1000, LVN_ITEMCHANGING), changed = Notify(1000, LVN_ITEMCHANGED);
  Select(view, 1, LVIS_SELECTED | LVIS_FOCUSED);
  Select(view, 1, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(Take(), (std::vector<SNotice>{changing, changed})) << "an unchanged state is not announced";
  // Setting a state by message leaves other rows selected, so row 1 loses only the focus. That
  // makes one pair of notices for each of the two rows.
  Select(view, 3, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(Take(), (std::vector<SNotice>{changing, changed, changing, changed})) << "the focus leaves row 1";
  // A nonzero answer to LVN_ITEMCHANGING forbids the change, so no LVN_ITEMCHANGED follows and the
  // state stays as it was.
  answers[WM_NOTIFY] = [](WPARAM, LPARAM lParam) -> LRESULT {
    return reinterpret_cast<NMHDR*>(lParam)->code == LVN_ITEMCHANGING;  // the parent keeps the states
  };
  Select(view, 0, LVIS_SELECTED);
  EXPECT_EQ(Take(), (std::vector<SNotice>{changing}));
  EXPECT_EQ(SendMessage(view, LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);
  answers.erase(WM_NOTIFY);
  EXPECT_EQ(SendMessage(view, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  // The search starts behind the given row, so row 1 itself isn't found again.
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, 1, LVNI_SELECTED), 3);
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);

  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20 + 2 * 16 + 4));  // row 2
  EXPECT_EQ(SendMessage(view, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(view, LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  // Kept in a variable because a second Take would no longer return these notices.
  const auto notices = Take();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), Notify(1000, NM_CLICK));
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, 20 + 4));  // adds row 0
  EXPECT_EQ(SendMessage(view, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  // The click with Control moved the focus to row 0, so Down goes to row 1 and leaves it as the
  // only selected one.
  SendMessage(view, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  EXPECT_EQ(SendMessage(view, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  Take();
  SendMessage(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 20 + 4));
  EXPECT_EQ(Take(), std::vector<SNotice>{Notify(1000, NM_DBLCLK)});

  HWND single = Make(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, "", 1001);
  InsertColumn(single, 0, "x", 50);
  for (int i = 0; i < 3; ++i) InsertItem(single, i, "x", i);
  Select(single, 0, LVIS_SELECTED);
  // With LVS_SINGLESEL selecting row 2 takes the selection off row 0.
  Select(single, 2, LVIS_SELECTED);
  EXPECT_EQ(SendMessage(single, LVM_GETSELECTEDCOUNT, 0, 0), 1);
}

// Stands in for the keyboard: the high bit of the result says that a key is down, as with
// GetKeyState.
SHORT ShiftDown(int key) { return key == VK_SHIFT ? static_cast<SHORT>(0x8000) : SHORT{0}; }

TEST_F(ListViewTest, ShiftExtendsTheSelectionFromTheRowClickedLast) {
  HWND view = Make(WC_LISTVIEW, LVS_REPORT, "", 1000, 400, 200);
  InsertColumn(view, 0, "Picture", 160);
  for (int i = 0; i < 6; ++i) InsertItem(view, i, "file", i);
  // Each found row becomes the start of the next search, from -1 until the view answers -1 again.
  const auto selected = [&] {
    std::vector<int> rows;
    for (int row = -1; (row = static_cast<int>(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;)
      rows.push_back(row);
    return rows;
  };
  const auto row = [](int index) { return MAKELPARAM(10, 20 + index * 16 + 4); };
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, row(1));
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, row(3));
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  // The anchor stays at row 1, so rows 2 and 3 drop out of the selection and row 0 comes in.
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, row(0));
  EXPECT_EQ(selected(), (std::vector<int>{0, 1})) << "from the same anchor the other way";
  // A mouse message carries Shift in its flags, but WM_KEYDOWN doesn't, so the key state has to
  // come from the hook.
  SetKeyStateHook(&ShiftDown);
  SendMessage(view, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(view, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(view, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3})) << "the arrows move the far end, from 0 to 3";
  // The hook is set outside the view, so it has to be taken back or later key presses would still
  // see Shift held.
  SetKeyStateHook(nullptr);
  SendMessage(view, WM_KEYDOWN, VK_DOWN, 0);
  // The focus was on row 3, the far end of the range, so Down reaches row 4.
  EXPECT_EQ(selected(), (std::vector<int>{4})) << "without Shift an arrow selects one row again";
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, row(5));
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, row(4));
  EXPECT_EQ(selected(), (std::vector<int>{4, 5})) << "a row added with Control is the anchor";
}

TEST_F(ListViewTest, DeletingTellsTheParentAndImageListsAndExtendedStylesAreKept) {
  HWND view = Make(WC_LISTVIEW, LVS_REPORT | LVS_SORTASCENDING, "", 1000);
  InsertColumn(view, 0, "x", 50);
  EXPECT_EQ(InsertItem(view, 0, "b", 0), 0);
  EXPECT_EQ(InsertItem(view, 0, "c", 0), 1) << "a sorted view places by text";
  EXPECT_EQ(InsertItem(view, 5, "a", 0), 0);
  Take();
  // The rows are a, b, c by now, so this deletes b and leaves two for the next step.
  SendMessage(view, LVM_DELETEITEM, 1, 0);
  EXPECT_EQ(Take(), std::vector<SNotice>{Notify(1000, LVN_DELETEITEM)});
  SendMessage(view, LVM_DELETEALLITEMS, 0, 0);
  // The parent hears once that all rows go and then once for each of the two rows.
  EXPECT_EQ(Take(), (std::vector<SNotice>{Notify(1000, LVN_DELETEALLITEMS), Notify(1000, LVN_DELETEITEM),
                                          Notify(1000, LVN_DELETEITEM)}));
  HIMAGELIST images = ImageList_Create(16, 15, ILC_COLOR24, 1, 1);
  // The message returns the list set before, and there was none.
  EXPECT_EQ(SendMessage(view, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)), 0);
  EXPECT_EQ(SendMessage(view, LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(images));
  EXPECT_EQ(SendMessage(view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT), 0);
  // The result is the styles before the call. The mask names only the grid lines, so the full row
  // selection stays.
  EXPECT_EQ(SendMessage(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES), LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessage(view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  ImageList_Destroy(images);
}

TEST_F(ListViewTest, ImageListsCutStripsIntoImages) {
  HIMAGELIST list = ImageList_Create(16, 15, ILC_COLOR24, 4, 4);
  // 48 pixels make three images of 16, so the second strip starts at index 3 and the list grows
  // past its initial 4.
  HBITMAP strip = CreateBitmap(48, 15, 1, 24, nullptr);
  HBITMAP tall = CreateBitmap(16, 16, 1, 24, nullptr);
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), 3);
  EXPECT_EQ(ImageList_Add(list, tall, nullptr), -1) << "another height";
  DeleteObject(strip);  // the list keeps its own copy
  EXPECT_EQ(ImageList_GetImageCount(list), 6);
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list, 4, &info));
  // Image 4 is the second one of the second strip, 16 pixels from the left edge of its bitmap.
  EXPECT_EQ(info.rcImage.left, 16);
  BITMAP description{};
  EXPECT_TRUE(GetObjectA(info.hbmImage, sizeof description, &description));
  EXPECT_FALSE(info.hbmMask) << "a list without masks";
  // Six images have the indexes 0 to 5, so 6 is the first one past the end.
  EXPECT_FALSE(ImageList_GetImageInfo(list, 6, &info));
  EXPECT_TRUE(ImageList_Destroy(list));
  // The handle is no longer valid after the first call, and the second one reports that with
  // FALSE.
  EXPECT_FALSE(ImageList_Destroy(list));
  DeleteObject(tall);
}

}  // namespace
