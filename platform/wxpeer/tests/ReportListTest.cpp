// The report list on the display, worked by the mouse and the keyboard: images, check boxes,
// headings, right clicks, label editing, a sub-item drawn in the parent's colours, and what one
// change costs.
#include <cstdio>
#include <string>
#include <vector>

// The Win32 layer and the class library come before the toolkit, whose C headers define TRUE and
// FALSE as macros.
#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"
#include "Screen.h"
#include "WxTest.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

constexpr int kId = 1000;
// These are compared exactly with pixels read back from the screen, so what Strip fills and what
// Heard sets must be these same values.
constexpr COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 220), kYellow = RGB(255, 255, 0);

// What the parent heard from the list.
struct SHeard {
  UINT code;
  // -1 when the notification concerns no row, as with a click on a heading.
  int item;
  int subItem;
  // Filled only for LVN_ITEMCHANGED and LVN_COLUMNCLICK, and 0 otherwise; likewise text is filled
  // only for the label edits.
  UINT newState;
  std::string text;
};

// Builds a three-column report list in a visible frame and records what the list tells its parent.
// Tests act through the simulator, then wait with RunUntil or HeardFrom for the effect, since
// input and painting are answered only as messages are handled.
class ReportListTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    wxtest::WxTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before any window is made.
    if (IsSkipped() || HasFatalFailure()) return;
    top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 560, 380);
    // Set before the list exists, so that nothing it sends from its creation on goes unheard.
    handlers[WM_NOTIFY] = [this](HWND, WPARAM, LPARAM lParam) { return Heard(lParam); };
    list = CreateWindowEx(WS_EX_CLIENTEDGE, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
                          10, 10, 520, 320, top, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kId)), nullptr, nullptr);
    // A mask of 0 applies all the styles given, not just a selected few.
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    images = ImageList_Create(16, 15, ILC_COLOR32 | ILC_MASK, 2, 2);
    HBITMAP strip = Strip();
    // The 32-pixel strip is cut by the list's 16-pixel image width into images 0 and 1. The image
    // list keeps its own copy, so the bitmap can be deleted right after.
    ImageList_Add(images, strip, nullptr);
    DeleteObject(strip);
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    const char* headings[] = {"Convert from", "Convert to", "Duration"};
    for (int i = 0; i < 3; ++i) {
      // Widths of 160, 160 and 90 put the second column at x 160 to 320; the clicks at x 200 and
      // 250 in the tests rely on that.
      LVCOLUMN column{LVCF_TEXT | LVCF_WIDTH, 0, i == 2 ? 90 : 160, const_cast<LPSTR>(headings[i]), 0, 0, 0, 0};
      SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
  }
  void TearDown() override {
    // Null when SetUp returned early.
    if (images) ImageList_Destroy(images);
    wxtest::WxTest::TearDown();
  }

  // Two 16 x 15 images: a red square, a blue one.
  static HBITMAP Strip() {
    HBITMAP strip = CreateBitmap(32, 15, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    for (int i = 0; i < 2; ++i) {
      // Image 1 gets x 18 to 30, which is 2 to 14 within its own 16 pixels. The margin leaves the
      // centre, where the test reads the colour, well inside the fill.
      const RECT square{i * 16 + 2, 2, i * 16 + 14, 13};
      HBRUSH brush = CreateSolidBrush(i ? kBlue : kRed);
      FillRect(dc, &square, brush);
      DeleteObject(brush);
    }
    // The bitmap must be out of the DC before the caller can use it in an image list or delete it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return strip;
  }

  // Adds rows from up to but not including to. Each index is also the insertion place, so from
  // should be the present row count: AddRows(0, 10), then AddRows(10, 1000).
  void AddRows(int from, int to) {
    for (int i = from; i < to; ++i) {
      std::string name = "clip" + std::to_string(i) + ".mpg";
      LVITEM item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = i;
      // Even rows get the red image, odd rows the blue one.
      item.iImage = i % 2;
      item.pszText = name.data();
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
      // Inserting fills column 0 only; the other cells are set once the row exists.
      SetCell(i, 1, "clip" + std::to_string(i) + ".avi");
      SetCell(i, 2, "00:00:0" + std::to_string(i % 10) + ".00");
    }
  }
  void SetCell(int index, int column, const std::string& text) {
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = const_cast<LPSTR>(text.c_str());
    SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  // Returns at most 63 characters, as the buffer of 64 includes the terminator.
  std::string Cell(int index, int column) {
    char text[64] = {};
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }

  // Answers WM_NOTIFY for the frame. Custom draw is counted and coloured but not recorded, F2
  // starts a label edit, and the few notifications the tests ask about are appended to heards.
  LRESULT Heard(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == NM_CUSTOMDRAW) {
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
          // The later stages are sent only if asked for here: the item stage leads on to the
          // cells, and the post-paint stage marks one finished paint of the list.
          return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_POSTPAINT:
          ++paints;
          return 0;
        case CDDS_ITEMPREPAINT:
          return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
          ++cellsDrawn;
          // dwItemSpec is the row, so this colours only the third cell of row 1. The list reads
          // the colour back from the structure after the handler returns.
          if (draw->nmcd.dwItemSpec == 1 && draw->iSubItem == 2) draw->clrTextBk = kYellow;
          return 0;
        default:
          return 0;
      }
    }
    SHeard heard{header->code, -1, 0, 0, {}};
    if (header->code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_F2) {
      // The program's key for renaming, as list windows have it.
      const LRESULT focused = SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
      // The key itself is not recorded; its effect is heard as LVN_BEGINLABELEDIT.
      SendMessage(list, LVM_EDITLABEL, static_cast<WPARAM>(focused), 0);
      return 0;
    }
    if (header->code == LVN_ITEMCHANGED || header->code == LVN_COLUMNCLICK) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      heard = {header->code, change->iItem, change->iSubItem, change->uNewState, {}};
    } else if (header->code == NM_RCLICK) {
      const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
      heard = {header->code, click->iItem, click->iSubItem, 0, {}};
    } else if (header->code == LVN_BEGINLABELEDIT || header->code == LVN_ENDLABELEDIT) {
      const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
      // The text pointer is null when an edit is cancelled, which is recorded as an empty string.
      heard = {header->code, info->item.iItem, 0, 0, info->item.pszText ? info->item.pszText : ""};
    } else {
      return 0;
    }
    heards.push_back(heard);
    // The zero returned for the others matters too: a non-zero answer to LVN_BEGINLABELEDIT would
    // forbid the edit.
    return header->code == LVN_ENDLABELEDIT;  // the new label is kept
  }

  // Runs the loop until `done` holds after one of the window's messages; false when the watchdog
  // ended it first.
  bool RunUntil(const std::function<bool()>& done) {
    SetTimer(top, wxtest::kWatchdog, 20000, nullptr);
    const bool ended = RunModalLoop(done);
    KillTimer(top, wxtest::kWatchdog);
    MSG quit;
    // A WM_QUIT left in the queue would end the next loop at once, so it is taken out here.
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // The condition is evaluated once more after the loop, so it must have no side effects.
    return ended && done();
  }
  // Searches everything heard since the test began, as heards is not emptied between steps; an
  // earlier match counts as well.
  bool HeardFrom(UINT code, int item) {
    return RunUntil([&] {
      return std::any_of(heards.begin(), heards.end(), [&](const SHeard& h) { return h.code == code && h.item == item; });
    });
  }
  // The newest notification with this code, whatever its item, or null if there was none. The
  // pointer goes into heards and is valid only until the next one is recorded, so read it before
  // running the loop again.
  const SHeard* Last(UINT code) const {
    for (auto each = heards.rbegin(); each != heards.rend(); ++each)
      if (each->code == code) return &*each;
    return nullptr;
  }
  // A point of the list's client area on the screen.
  wxPoint Screen(int x, int y) {
    RECT window{};
    POINT origin{0, 0};
    GetWindowRect(list, &window);
    ClientToScreen(list, &origin);
    // The peer's position is that of the whole window, so the width of the border is added. With a
    // border of 2, client point (10, 8) becomes the peer's position plus (12, 10).
    return Peer(list)->GetScreenPosition() + wxPoint(origin.x - window.left + x, origin.y - window.top + y);
  }
  RECT Part(int index, int part) {
    // LVM_GETITEMRECT reads the wanted part from the left field and then overwrites the rectangle
    // with the answer.
    RECT rect{part, 0, 0, 0};
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  // Does not wait for the list to react; the caller does that.
  void Click(int x, int y, int button = wxMOUSE_BTN_LEFT) {
    const wxPoint at = Screen(x, y);
    simulator.MouseMove(at);
    simulator.MouseClick(button);
  }
  static COLORREF OnScreen(const wxPoint& at) { return wxtest::ScreenPixel(at); }
  void Shot(const std::string& name) { EXPECT_TRUE(wxtest::SaveScreenshot(Peer(top)->GetParent()->GetScreenRect(), name)); }

  HWND top = nullptr;
  HWND list = nullptr;
  HIMAGELIST images = nullptr;
  std::vector<SHeard> heards;
  // Grows by one per finished paint. Tests note its value and wait for a larger one to know that a
  // change has been drawn.
  int paints = 0;
  int cellsDrawn = 0;
  wxUIActionSimulator simulator;
};

TEST_F(ReportListTest, TheMouseAndKeyboardWorkTheListItsImagesBoxesHeadingsAndLabels) {
  AddRows(0, 12);
  ASSERT_TRUE(RunUntil([&] { return paints > 0; })) << "the list is shown";
  EXPECT_TRUE(Peer(list)->IsShownOnScreen());

  // Images: row 0 shows the red one, row 1 the blue one, after the check box.
  const RECT icon0 = Part(0, LVIR_ICON), icon1 = Part(1, LVIR_ICON);
  // Pixel (8, 8) of the image lies inside the filled square.
  EXPECT_EQ(OnScreen(Screen(icon0.left + 8, icon0.top + 8)), kRed);
  EXPECT_EQ(OnScreen(Screen(icon1.left + 8, icon1.top + 8)), kBlue);
  // The parent's colour behind row 1's third cell.
  RECT cell{LVIR_BOUNDS, 2, 0, 0};
  // The message takes the part in left and the column in top, with the row as its first parameter.
  SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
  // Close to the right edge, away from the cell's text.
  EXPECT_EQ(OnScreen(Screen(cell.right - 4, cell.top + 4)), kYellow);

  // A click on row 0's box checks it.
  const RECT row0 = Part(0, LVIR_BOUNDS);
  Click(row0.left + 10, row0.top + 8);
  ASSERT_TRUE(HeardFrom(LVN_ITEMCHANGED, 0));
  // State image 1 is an empty box and 2 a checked one.
  EXPECT_EQ(Last(LVN_ITEMCHANGED)->newState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
  const int checked = paints;
  ASSERT_TRUE(RunUntil([&] { return paints > checked; }));
  const RECT box = Part(0, LVIR_BOUNDS);
  EXPECT_EQ(OnScreen(Screen(box.left + 10, box.top + 8)), GetSysColor(COLOR_WINDOWTEXT)) << "the box shows its tick";

  // The second heading.
  Click(200, 8);
  // A heading belongs to no row, hence -1; x 200 lies in the second column, hence sub-item 1.
  ASSERT_TRUE(HeardFrom(LVN_COLUMNCLICK, -1));
  EXPECT_EQ(Last(LVN_COLUMNCLICK)->subItem, 1);

  // A right click on row 2 selects it and tells the parent.
  const RECT row2 = Part(2, LVIR_BOUNDS);
  Click(250, row2.top + 8, wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(HeardFrom(NM_RCLICK, 2));
  EXPECT_EQ(Last(NM_RCLICK)->subItem, 1);
  // The search starts before the first row, so the answer 2 also shows that neither row 0 nor row
  // 1 is still selected.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);

  // F2 on row 3 edits its label (the program's key); the typed name stays when the user clicks
  // elsewhere.
  const RECT label3 = Part(3, LVIR_LABEL);
  Click(label3.left + 20, label3.top + 8);
  // F2 edits the focused row, so the click must have taken effect before the key is sent.
  ASSERT_TRUE(RunUntil([&] { return SendMessage(list, LVM_GETITEMSTATE, 3, LVIS_SELECTED) != 0; }));
  simulator.Char(WXK_F2);
  ASSERT_TRUE(HeardFrom(LVN_BEGINLABELEDIT, 3));
  EXPECT_EQ(Last(LVN_BEGINLABELEDIT)->text, "clip3.mpg");
  HWND edit = reinterpret_cast<HWND>(SendMessage(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_TRUE(edit);
  ASSERT_TRUE(wxtest::As<wxTextCtrl>(edit));
  // Characters typed before the edit has the focus would go to the list instead.
  ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == wxtest::As<wxTextCtrl>(edit); })) << "the edit takes the keyboard";
  simulator.Text("renamed.avi");
  ASSERT_TRUE(RunUntil([&] { return TextOf(edit) == "renamed.avi"; }));
  Shot("report-list-editing");
  const RECT row6 = Part(6, LVIR_BOUNDS);
  Click(250, row6.top + 8);
  ASSERT_TRUE(HeardFrom(LVN_ENDLABELEDIT, 3));
  EXPECT_EQ(Last(LVN_ENDLABELEDIT)->text, "renamed.avi");
  EXPECT_EQ(Cell(3, 0), "renamed.avi");

  // The keyboard: Down moves the selection, Space checks the focused row's box.
  ASSERT_TRUE(RunUntil([&] { return SendMessage(list, LVM_GETITEMSTATE, 6, LVIS_SELECTED) != 0; }));
  simulator.Char(WXK_DOWN);
  ASSERT_TRUE(RunUntil([&] { return SendMessage(list, LVM_GETITEMSTATE, 7, LVIS_SELECTED) != 0; }));
  simulator.Char(' ');
  ASSERT_TRUE(RunUntil([&] { return SendMessage(list, LVM_GETITEMSTATE, 7, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2); }));
  const int painted = paints;
  ASSERT_TRUE(RunUntil([&] { return paints > painted; }));
  Shot("report-list");
}

TEST_F(ReportListTest, OneChangedCellCostsTheSameDrawingWithTenRowsAsWithAThousand) {
  const auto cellsOfOneChange = [&] {
    cellsDrawn = 0;
    const int painted = paints;
    // The paint count makes the text differ from one call to the next, so the cell really changes.
    SetCell(4, 2, "changed " + std::to_string(painted));
    // Not an ASSERT, which could not be used in a lambda that returns a value.
    EXPECT_TRUE(RunUntil([&] { return paints > painted; }));
    return cellsDrawn;
  };
  AddRows(0, 10);
  ASSERT_TRUE(RunUntil([&] { return paints > 0; }));
  const int withTen = cellsOfOneChange();
  AddRows(10, 1000);
  const int painted = paints;
  // Lets the drawing caused by the new rows happen first, so that it is not counted as part of the
  // next change.
  ASSERT_TRUE(RunUntil([&] { return paints > painted; }));
  const int withAThousand = cellsOfOneChange();
  EXPECT_EQ(withTen, 3) << "the changed row's three cells";
  EXPECT_EQ(withAThousand, withTen);
  Shot("report-list-thousand");
}

}  // namespace

namespace {

// The list as the class library's list control that shows each row's full path as its tip.
class CTippedList : public CWnd {
 public:
  // Makes each row a tool of its own with the row number plus one as its id, and returns -1 where
  // there is no row. Row 2 is tool 3, and OnTip takes the one off again to name clip2.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* tool) const override {
    LVHITTESTINFO hit{point, 0, 0, 0};
    const int row = static_cast<int>(::SendMessage(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0) return -1;
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessage(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    tool->hwnd = m_hWnd;
    tool->uId = static_cast<UINT_PTR>(row + 1);
    tool->rect = rect;
    // Has the tooltip ask for its text with TTN_NEEDTEXT when it is needed, which the message map
    // leads to OnTip.
    tool->lpszText = LPSTR_TEXTCALLBACK;
    return row + 1;
  }

 protected:
  BOOL OnTip(UINT id, NMHDR* header, LRESULT*) {
    // 80 is the size of szText; a longer path would be cut off.
    std::snprintf(reinterpret_cast<NMTTDISPINFO*>(header)->szText, 80, "/home/user/videos/clip%u.mpg", id - 1);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

// The range starts at 1 because OnToolHitTest gives row 0 the id 1.
BEGIN_MESSAGE_MAP(CTippedList, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 1, 0xFFFF, &CTippedList::OnTip)
END_MESSAGE_MAP()

TEST_F(ReportListTest, ARowUnderThePointerShowsItsFullPathAsTheListsTip) {
  CWinThread thread;  // its message filter feeds the tooltips
  AddRows(0, 6);
  CTippedList tipped;
  ASSERT_TRUE(tipped.SubclassWindow(list));
  tipped.EnableToolTips();
  ASSERT_TRUE(RunUntil([&] { return paints > 0; }));
  // Two rows, so that the tip must also change when the pointer goes from one to the other.
  for (const int row : {2, 4}) {
    const RECT bounds = Part(row, LVIR_BOUNDS);
    simulator.MouseMove(Screen(250, bounds.top + 8));
    const wxString wanted = "/home/user/videos/clip" + std::to_string(row) + ".mpg";
    EXPECT_TRUE(RunUntil([&] { return Peer(list)->GetToolTipText() == wanted; })) << "row " << row;
  }
  // The list outlives this object and is still there in TearDown, so it is detached before tipped
  // is destroyed.
  tipped.UnsubclassWindow();
}

}  // namespace
