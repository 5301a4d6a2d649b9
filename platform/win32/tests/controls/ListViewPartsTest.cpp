// The list view's check boxes, headings, right clicks, label editing, scrolling and drawing.
#include <string>
#include <vector>

#include "ControlFixture.h"

namespace {

constexpr int kId = 1000;
// Heights in pixels of the header and of one row. Row i of an unscrolled view starts at kHeader +
// i * kRow, and the mouse and pixel positions in these tests are worked out from that.
constexpr int kHeader = 20, kRow = 16;

// Builds filled report views and records what they tell their parent. Listen puts its handler into
// the WM_NOTIFY slot of `answers`; a test that assigns that slot itself replaces it, and recording
// stops.
class ListViewPartsTest : public ControlTest {
 protected:
  // A report of `rows` rows under three 100-pixel columns, "row N" and its sub-items "N.1", "N.2".
  HWND Report(int rows, DWORD style = 0, int width = 400, int height = 200) {
    HWND view = Make(WC_LISTVIEW, LVS_REPORT | style, "", kId, width, height);
    for (int i = 0; i < 3; ++i) {
      const std::string heading = "Column " + std::to_string(i);
      // The structure wants a non-const pointer, hence the cast. The string outlives the
      // SendMessage call, which returns only when the column has been inserted.
      LVCOLUMN column{LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<LPSTR>(heading.c_str()), 0, 0, 0, 0};
      SendMessage(view, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < rows; ++i) AddRow(view, i);
    return view;
  }
  // Inserts the row first and then fills its sub-items by the same index, so i must be the place
  // where the row really lands, at most the current row count. The item data is 100 + i.
  static void AddRow(HWND view, int i) {
    std::string text = "row " + std::to_string(i);
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = text.data();
    item.lParam = 100 + i;
    SendMessage(view, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < 3; ++column) SetCell(view, i, column, std::to_string(i) + "." + std::to_string(column));
  }
  static void SetCell(HWND view, int index, int column, const std::string& text) {
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = const_cast<LPSTR>(text.c_str());
    SendMessage(view, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  // Returns at most 63 characters. The zeroed buffer makes a cell that yields nothing read as an
  // empty string.
  static std::string Cell(HWND view, int index, int column) {
    char text[64] = {};
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(view, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  // Packs client coordinates the way mouse messages carry them, x in the low word and y in the
  // high word.
  static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
  // The button flag is set on the press and absent on the release, as Windows reports it. Modifier
  // keys such as MK_CONTROL stay set in both.
  static void Click(HWND view, int x, int y, WPARAM keys = 0) {
    SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(x, y));
    SendMessage(view, WM_LBUTTONUP, keys, At(x, y));
  }
  // Records the list view notifications of one code with what they carried.
  std::vector<NMLISTVIEW> Heard(UINT code) {
    std::vector<NMLISTVIEW> heard;
    // Keeps the order of arrival. Nothing empties listNotices, so the counts a test sees grow from
    // one check to the next.
    for (const NMLISTVIEW& each : listNotices)
      if (each.hdr.code == code) heard.push_back(each);
    return heard;
  }
  // Must be called before the action under test. The code in the header tells which larger
  // structure lParam points to, so the cast to it comes only after the code has been compared.
  // Answering 0 lets the view carry on as usual.
  void Listen() {
    answers[WM_NOTIFY] = [this](WPARAM, LPARAM lParam) -> LRESULT {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code == LVN_ITEMCHANGED || header->code == LVN_COLUMNCLICK)
        listNotices.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
      if (header->code == NM_RCLICK) activations.push_back(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
      return 0;
    };
  }
  std::vector<NMLISTVIEW> listNotices;
  std::vector<NMITEMACTIVATE> activations;
};

// The state image index sits in bits 12 to 15 of the item state: 0 means no box, 1 a clear one and
// 2 a checked one. A state of 0x2000 gives 2.
UINT Checked(HWND view, int index) {
  return (static_cast<UINT>(SendMessage(view, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK)) >> 12);
}

TEST_F(ListViewPartsTest, CheckBoxesAreStateImagesThatAClickOrSpaceToggles) {
  HWND view = Report(2);
  EXPECT_EQ(Checked(view, 0), 0u) << "no box before the style";
  // wParam is the mask of the styles to change and lParam their new values.
  SendMessage(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  EXPECT_EQ(Checked(view, 0), 1u) << "every row gets a clear box";
  AddRow(view, 2);
  EXPECT_EQ(Checked(view, 2), 1u) << "and every new one";

  Listen();
  // x = 6 lies in the box and y = 20 + 16 + 8 = 44 in the middle of row 1.
  LVHITTESTINFO hit{{2 + 4, kHeader + kRow + 8}, 0, 0, 0};
  EXPECT_EQ(SendMessage(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  EXPECT_EQ(hit.flags, LVHT_ONITEMSTATEICON);
  Click(view, 2 + 4, kHeader + kRow + 8);
  EXPECT_EQ(Checked(view, 1), 2u);
  const auto changes = Heard(LVN_ITEMCHANGED);
  // front() on an empty vector is undefined, so the test has to stop here when nothing was heard.
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front().iItem, 1);
  EXPECT_EQ(changes.front().uChanged, LVIF_STATE);
  EXPECT_EQ(changes.front().uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(changes.front().uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  EXPECT_EQ(SendMessage(view, LVM_GETSELECTEDCOUNT, 0, 0), 0) << "a click on a box does not select";

  // x = 60 lies to the right of the box, so this click leaves the box alone. It is needed because
  // Space toggles the focused row.
  Click(view, 60, kHeader + 8);  // selects and focuses row 0
  SendMessage(view, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Checked(view, 0), 2u);
  SendMessage(view, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Checked(view, 0), 1u);

  // With the mask set and the value 0 the style is taken away.
  SendMessage(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, 0);
  EXPECT_EQ(Checked(view, 1), 0u) << "the boxes go with the style";
}

TEST_F(ListViewPartsTest, AHeadingClickedTellsItsColumnAndAnEdgeDraggedSizesIt) {
  HWND view = Report(3);
  Listen();
  // x = 150 falls in column 1, which covers 100 to 199, and y = 8 lies inside the header.
  Click(view, 150, 8);
  auto clicks = Heard(LVN_COLUMNCLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].iSubItem, 1);
  // A heading belongs to no row, so the item index is -1.
  EXPECT_EQ(clicks[0].iItem, -1);

  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, At(150, 8));
  SendMessage(view, WM_LBUTTONUP, 0, At(250, 8));
  EXPECT_EQ(Heard(LVN_COLUMNCLICK).size(), 1u) << "released over another heading: no click";

  SendMessage(view, WM_MOUSEMOVE, 0, At(199, 8));
  // WM_SETCURSOR carries no position, so the mouse move before it puts the pointer over the edge
  // first.
  EXPECT_TRUE(SendMessage(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  // SetCursor returns the cursor it replaces, which is how the current one is read here.
  EXPECT_EQ(GetStandardCursorId(SetCursor(nullptr)), 32644) << "the pointer over an edge shows the sizing";
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, At(199, 8));  // the right edge of column 1
  SendMessage(view, WM_MOUSEMOVE, MK_LBUTTON, At(240, 8));
  SendMessage(view, WM_LBUTTONUP, 0, At(240, 8));
  // The drag runs from 199 to 240, and these 41 pixels are added to the old width of 100.
  EXPECT_EQ(SendMessage(view, LVM_GETCOLUMNWIDTH, 1, 0), 141);
  EXPECT_EQ(Heard(LVN_COLUMNCLICK).size(), 1u) << "sizing is no click";

  // This view reports to the same parent, so an unwanted click would raise the count to 2.
  HWND fixed = Report(1, LVS_NOSORTHEADER);
  Click(fixed, 150, 8);
  EXPECT_EQ(Heard(LVN_COLUMNCLICK).size(), 1u) << "headings that are no buttons";
}

TEST_F(ListViewPartsTest, ARightClickSelectsItsRowAndThenAsksForAContextMenu) {
  HWND view = Report(4);
  Listen();
  std::vector<POINT> menus;
  // Counts the requests and keeps their positions. GET_X_LPARAM and GET_Y_LPARAM keep the sign,
  // which LOWORD would lose for screen positions left of or above the origin.
  answers[WM_CONTEXTMENU] = [&](WPARAM wParam, LPARAM lParam) -> LRESULT {
    EXPECT_EQ(reinterpret_cast<HWND>(wParam), view);
    menus.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
  };
  // 20 + 2 * 16 + 5 = 57, inside row 2.
  const int y = kHeader + 2 * kRow + 5;
  SendMessage(view, WM_RBUTTONDOWN, MK_RBUTTON, At(150, y));
  // The row is already selected by the press, before the release sends any notice.
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  SendMessage(view, WM_RBUTTONUP, 0, At(150, y));
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0].iItem, 2);
  EXPECT_EQ(activations[0].iSubItem, 1);
  EXPECT_EQ(activations[0].ptAction.y, y);
  // WM_CONTEXTMENU carries screen coordinates, while ptAction in the notice is relative to the
  // view, so only the menu's point is compared after conversion.
  POINT screen{150, y};
  ClientToScreen(view, &screen);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].x, screen.x);
  EXPECT_EQ(menus[0].y, screen.y);

  // Inside a selection of two, a right click keeps both; a parent that took NM_RCLICK shows no
  // context menu.
  Click(view, 50, kHeader + 5, MK_CONTROL);
  // Takes the place of the handler Listen installed, so activations records nothing from here on.
  // A nonzero answer to NM_RCLICK means that the parent has dealt with the click.
  answers[WM_NOTIFY] = [](WPARAM, LPARAM lParam) -> LRESULT { return reinterpret_cast<NMHDR*>(lParam)->code == NM_RCLICK; };
  SendMessage(view, WM_RBUTTONDOWN, MK_RBUTTON, At(50, kHeader + 5));
  SendMessage(view, WM_RBUTTONUP, 0, At(50, kHeader + 5));
  EXPECT_EQ(SendMessage(view, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  EXPECT_EQ(menus.size(), 1u);
}

TEST_F(ListViewPartsTest, ALabelIsEditedInAnEditOverItAndThePartKeepsTheText) {
  // Lets the test step past the double-click time without waiting for it.
  StFakeTickCount clock;
  HWND view = Report(3, LVS_EDITLABELS);
  std::vector<std::pair<UINT, std::string>> edits;
  // The handler holds these by reference, so changing them between edits changes the parent's next
  // answers.
  LRESULT keep = TRUE, begin = 0;
  answers[WM_NOTIFY] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    if (info->hdr.code == LVN_BEGINLABELEDIT) {
      edits.push_back({info->hdr.code, info->item.pszText});
      return begin;
    }
    if (info->hdr.code != LVN_ENDLABELEDIT) return 0;
    // A null text is how the view reports a cancelled edit. It has to be caught here, since a
    // std::string can't be built from a null pointer.
    edits.push_back({info->hdr.code, info->item.pszText ? info->item.pszText : "(cancelled)"});
    return keep;
  };
  HWND edit = reinterpret_cast<HWND>(SendMessage(view, LVM_EDITLABEL, 1, 0));
  ASSERT_TRUE(edit);
  EXPECT_EQ(SendMessage(view, LVM_GETEDITCONTROL, 0, 0), reinterpret_cast<LRESULT>(edit));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(TextOf(edit), "row 1");
  // LVM_GETITEMRECT reads the wanted part from `left` and then overwrites the rectangle. Its
  // result is in client coordinates and GetWindowRect's in screen coordinates, hence the
  // conversion of the corner.
  RECT label{LVIR_LABEL, 0, 0, 0}, place{};
  SendMessage(view, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label));
  GetWindowRect(edit, &place);
  POINT corner{label.left, label.top};
  ClientToScreen(view, &corner);
  EXPECT_EQ(place.left, corner.x) << "the edit lies over the label";
  EXPECT_EQ(place.top, corner.y);

  SetWindowText(edit, "renamed.avi");
  SendMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
  // Return only hides the edit at once. The window itself goes when the pending messages are
  // handled, because it is still inside its own WM_KEYDOWN at this point.
  EXPECT_FALSE(IsWindowVisible(edit));
  DispatchPendingMessages();
  EXPECT_FALSE(IsWindow(edit)) << "the edit goes once its key has been handled";
  EXPECT_EQ(Cell(view, 1, 0), "renamed.avi");
  EXPECT_EQ(GetFocus(), view);

  // Escape cancels; a parent answering FALSE keeps the old text; losing the focus ends it too.
  edit = reinterpret_cast<HWND>(SendMessage(view, LVM_EDITLABEL, 0, 0));
  SetWindowText(edit, "not kept");
  SendMessage(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  // Set only after the cancelled edit, so that row 0 keeps its text because of Escape and row 2
  // because of the parent's refusal.
  keep = FALSE;
  // No messages are dispatched between Escape and this call, so a new edit has to be able to start
  // straight after a cancelled one.
  edit = reinterpret_cast<HWND>(SendMessage(view, LVM_EDITLABEL, 2, 0));
  SetWindowText(edit, "refused");
  SetFocus(parent);
  DispatchPendingMessages();
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(Cell(view, 0, 0), "row 0");
  EXPECT_EQ(Cell(view, 2, 0), "row 2");
  // Every start has exactly one end. An edit that reported its end again when it was hidden or
  // lost the focus would add entries here.
  EXPECT_EQ(edits, (std::vector<std::pair<UINT, std::string>>{{LVN_BEGINLABELEDIT, "row 1"}, {LVN_ENDLABELEDIT, "renamed.avi"},
                                                               {LVN_BEGINLABELEDIT, "row 0"}, {LVN_ENDLABELEDIT, "(cancelled)"},
                                                               {LVN_BEGINLABELEDIT, "row 2"}, {LVN_ENDLABELEDIT, "refused"}}));
  // Any nonzero answer to LVN_BEGINLABELEDIT stops the edit, and the message returns null.
  begin = TRUE;
  EXPECT_FALSE(SendMessage(view, LVM_EDITLABEL, 0, 0)) << "the parent refused to start";

  // A second click on the focused row's label edits it once the double-click time has passed,
  // unless a double click came first.
  begin = 0;
  keep = TRUE;
  const int y = kHeader + 8;
  Click(view, 40, y);
  Click(view, 40, y);
  // One millisecond past the double-click time makes the delayed edit due, and dispatching then
  // starts it.
  clock.Advance(GetDoubleClickTime() + 1);
  DispatchPendingMessages();
  ASSERT_TRUE(SendMessage(view, LVM_GETEDITCONTROL, 0, 0)) << "the second click edits";
  // Ends the open edit, so that the final check can't find this one still there.
  SendMessage(view, LVM_CANCELEDITLABEL, 0, 0);
  // Row 0 already has the focus, so this one click is enough to set the delayed edit going. The
  // double click has to call it off.
  Click(view, 40, y);
  SendMessage(view, WM_LBUTTONDBLCLK, MK_LBUTTON, At(40, y));
  clock.Advance(GetDoubleClickTime() + 1);
  DispatchPendingMessages();
  EXPECT_FALSE(SendMessage(view, LVM_GETEDITCONTROL, 0, 0)) << "a double click opens instead";
}

TEST_F(ListViewPartsTest, ScrollBarsShowWhenTheRowsOrColumnsDoNotFitAndScrollTheView) {
  HWND view = Report(3, 0, 400, 200);
  // The scroll bars are child windows of the view and exist even while they are hidden.
  HWND bar = GetWindow(view, GW_CHILD);
  ASSERT_TRUE(bar);
  // Finds the first child of the wanted direction and tells whether it is visible. SBS_HORZ is 0,
  // so a horizontal bar can be recognised only by the missing SBS_VERT bit.
  const auto shown = [&](bool vertical) {
    for (HWND child = GetWindow(view, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (((GetWindowLongPtr(child, GWL_STYLE) & SBS_VERT) != 0) == vertical) return IsWindowVisible(child) != FALSE;
    return false;
  };
  EXPECT_FALSE(shown(true));
  EXPECT_FALSE(shown(false));
  for (int i = 3; i < 100; ++i) AddRow(view, i);
  EXPECT_TRUE(shown(true));
  const int page = static_cast<int>(SendMessage(view, LVM_GETCOUNTPERPAGE, 0, 0));
  // (200 - 20) / 16 gives 11 whole rows; the strip of a twelfth below them doesn't count.
  EXPECT_EQ(page, (200 - kHeader) / kRow);

  HWND vertical = nullptr;
  for (HWND child = GetWindow(view, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtr(child, GWL_STYLE) & SBS_VERT) vertical = child;
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(vertical, SB_CTL, &info));
  // The range is inclusive, so 100 rows end at 99. The furthest top row is 99 - 11 + 1 = 89, the
  // 100 - page used below.
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPage, static_cast<UINT>(page));
  SendMessage(view, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(vertical));
  EXPECT_EQ(SendMessage(view, LVM_GETTOPINDEX, 0, 0), page);
  EXPECT_EQ(GetScrollPos(vertical, SB_CTL), page) << "the bar follows";
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessage(view, LVM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(row.top, kHeader) << "the first row shown lies under the header";
  LVHITTESTINFO hit{{50, kHeader + 3}, 0, 0, 0};
  EXPECT_EQ(SendMessage(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), page);

  SendMessage(view, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  // From top row 11 to 8.
  EXPECT_EQ(SendMessage(view, LVM_GETTOPINDEX, 0, 0), page - 3) << "a notch away scrolls three rows up";
  SendMessage(view, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), reinterpret_cast<LPARAM>(vertical));
  EXPECT_EQ(SendMessage(view, LVM_GETTOPINDEX, 0, 0), 100 - page) << "never past the last page";
  // Row 5 lies above the rows shown, so the view scrolls just far enough to make it the top one.
  SendMessage(view, LVM_ENSUREVISIBLE, 5, FALSE);
  EXPECT_EQ(SendMessage(view, LVM_GETTOPINDEX, 0, 0), 5);
  // Gives the focus to the row on top, so that End starts from a known place.
  Click(view, 50, kHeader + 3);
  SendMessage(view, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(SendMessage(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 99);
  EXPECT_EQ(SendMessage(view, LVM_GETTOPINDEX, 0, 0), 100 - page) << "the keys keep the selection in sight";

  // Columns wider than the view bring the bar across; scrolling it moves the cells.
  SendMessage(view, LVM_SETCOLUMNWIDTH, 2, 300);
  EXPECT_TRUE(shown(false));
  SendMessage(view, LVM_SCROLL, 40, 0);
  // For LVM_GETSUBITEMRECT `left` names the part and `top` the column. Column 1 starts at 100, or
  // at 60 once the view is scrolled by 40.
  RECT cell{LVIR_BOUNDS, 1, 0, 0};
  SendMessage(view, LVM_GETSUBITEMRECT, 99, reinterpret_cast<LPARAM>(&cell));
  EXPECT_EQ(cell.left, 100 - 40);
  // Deletes from the end, so the indexes still to come stay valid.
  for (int i = 99; i >= 0; --i) SendMessage(view, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
  EXPECT_FALSE(shown(true));
  EXPECT_EQ(SendMessage(view, LVM_GETTOPINDEX, 0, 0), 0);
}

// The colours a paint left in the window's picture.
COLORREF PixelOf(HWND window, int x, int y) {
  // Reads what is already there and forces no paint, so pending messages have to be dispatched
  // before pixels are checked.
  HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

TEST_F(ListViewPartsTest, PaintingDrawsTheCellsOfTheRowsAChangeTouchesAndNoOthers) {
  // The expected counts after a change are the same for both sizes, which shows that the work
  // doesn't grow with the number of rows.
  for (const int rows : {10, 1000}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    HWND view = Report(rows);
    int drawn = 0, read = 0;
    // The view reports a finer drawing stage only when the answer to the coarser one asks for it:
    // first the items, then their cells. Without these two answers `drawn` would stay 0.
    answers[WM_NOTIFY] = [&](WPARAM, LPARAM lParam) -> LRESULT {
      const auto* draw = reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
      if (draw->nmcd.hdr.code == LVN_GETDISPINFO) ++read;
      if (draw->nmcd.hdr.code != NM_CUSTOMDRAW) return 0;
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
      if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) ++drawn;
      return CDRF_DODEFAULT;
    };
    DispatchPendingMessages();
    // Ten rows all fit and give 30 cells. Of a thousand, 11 whole rows and the one partly in sight
    // are drawn, which gives 36.
    EXPECT_EQ(drawn, 3 * std::min(rows, (200 - kHeader) / kRow + 1)) << "the first paint draws what shows";
    drawn = 0;
    // Both changes hit row 4 before any message is dispatched, so a single paint covers them.
    SetCell(view, 4, 2, "changed");
    LVITEM callback{};
    callback.iSubItem = 1;
    // The view keeps no text for this cell and asks the parent with LVN_GETDISPINFO when it needs
    // it.
    callback.pszText = LPSTR_TEXTCALLBACK;
    SendMessage(view, LVM_SETITEMTEXT, 4, reinterpret_cast<LPARAM>(&callback));
    DispatchPendingMessages();
    EXPECT_EQ(drawn, 3) << "one row's cells";
    EXPECT_EQ(read, 1) << "one text asked of the parent";
    // The handler refers to locals of this loop pass, so it must be gone before they are and
    // before the window sends its last notices.
    answers.erase(WM_NOTIFY);
    DestroyWindow(view);
  }
}

TEST_F(ListViewPartsTest, ThePartsAreDrawnWithTheParentsColoursImagesBoxesAndGrid) {
  HWND view = Report(3, LVS_SHOWSELALWAYS);
  // A mask of 0 applies all the styles given.
  SendMessage(view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  // A small image list of one red 16 x 15 image.
  HIMAGELIST images = ImageList_Create(16, 15, ILC_COLOR32, 1, 1);
  HBITMAP red = CreateBitmap(16, 15, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, red);
  const RECT all{0, 0, 16, 15};
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, brush);
  // The bitmap has to leave the device context before the context is deleted and before the image
  // list reads it.
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_Add(images, red, nullptr);
  SendMessage(view, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  constexpr COLORREF kYellow = RGB(255, 255, 0);
  // Only row 1 asks for notices per cell. Its column 1 gets a yellow background, and its column 2
  // is skipped altogether.
  answers[WM_NOTIFY] = [&](WPARAM, LPARAM lParam) -> LRESULT {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.hdr.code != NM_CUSTOMDRAW) return 0;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return draw->nmcd.dwItemSpec == 1 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    if (draw->iSubItem == 1) draw->clrTextBk = kYellow;  // row 1, column 1 only
    if (draw->iSubItem == 2) return CDRF_SKIPDEFAULT;    // drawn by the parent: left as it was
    return CDRF_DODEFAULT;
  };
  LVITEM select{};
  // Bits outside stateMask are ignored, so the state has to be given in both fields.
  select.state = select.stateMask = LVIS_SELECTED;
  SendMessage(view, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&select));
  DispatchPendingMessages();
  const int row1 = kHeader + kRow + 8;
  EXPECT_EQ(PixelOf(view, 150, row1), kYellow) << "the sub-item's own background";
  EXPECT_EQ(PixelOf(view, 150, kHeader + 8), GetSysColor(COLOR_WINDOW)) << "the other rows keep theirs";
  // Nothing here gives the view the focus, and LVS_SHOWSELALWAYS is what keeps the selection
  // visible without it.
  EXPECT_EQ(PixelOf(view, 250, kHeader + 2 * kRow + 8), GetSysColor(COLOR_3DFACE)) << "a selected row out of focus";
  // x = 26 lies past the box and inside the 16-pixel image that follows it.
  EXPECT_EQ(PixelOf(view, 16 + 8 + 2, row1), RGB(255, 0, 0)) << "the small image after the box";
  // y = 35 is the last pixel line of row 0, where the grid line runs.
  EXPECT_EQ(PixelOf(view, 150, kHeader + kRow - 1), GetSysColor(COLOR_3DLIGHT)) << "a grid line";
  EXPECT_EQ(PixelOf(view, 180, 8), GetSysColor(COLOR_3DFACE)) << "the header";
  // The box of row 0 is clear: its frame in the shadow colour, its middle in the window's.
  EXPECT_EQ(PixelOf(view, 2 + 1, kHeader + 8), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(PixelOf(view, 2 + 8, kHeader + 8), GetSysColor(COLOR_WINDOW));
  DeleteObject(brush);
  DeleteObject(red);
  ImageList_Destroy(images);
}

}  // namespace
