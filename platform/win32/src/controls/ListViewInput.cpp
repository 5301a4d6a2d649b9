// A list view's input: clicks on rows, check boxes and headings, sizing columns, right clicks,
// keys, scrolling, and editing a label in an edit control over it.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ListViewState.h"
#include "win32/Cursor.h"
#include "win32/Edit.h"
#include "win32/Keyboard.h"
#include "win32/Resource.h"
#include "win32/ScrollBar.h"

namespace listview {

namespace {

// InputMessage turns mouse, key, scroll, timer and focus messages into changes of selection,
// column widths, scroll position and labels, and tells the parent about them. A button press
// records what it began in the shared view state (pressedColumn, sizedColumn, pendingEdit), and
// the later moves, release or timer read it back, with -1 meaning nothing is under way. EditLabel
// opens an edit control over a row and EndEditLabel closes it in two steps: it hides the control
// at once and posts kDestroyEdit to destroy it later. Parents are notified in the middle of this
// work and may change the rows, so indexes are tested again with Valid afterwards.
constexpr UINT_PTR kEditTimer = 1;
constexpr int kEdgeGrip = 4;
constexpr int kWheelRows = 3;
constexpr int kWheelDelta = 120;
constexpr int kEditId = 1;

POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

bool InHeader(HWND window, POINT point) { return point.y >= 0 && point.y < HeaderHeight(window); }

// The column whose right edge lies within a few pixels of x, -1 when none.
int EdgeAt(HWND window, int x) {
  const SListViewState& view = View(window);
  // Edges start left of the content by the scrolled distance and add up the widths. With the
  // content at 0, 20 pixels scrolled and widths of 100 and 50, the edges lie at 80 and 130, so x =
  // 83 gives column 0.
  int edge = ContentRect(window).left - view.left;
  for (int i = 0; i < static_cast<int>(view.columns.size()); ++i) {
    edge += view.columns[static_cast<std::size_t>(i)].width;
    // The first match wins, so where two edges lie within the grip of the same x, the left column
    // is the one sized.
    if (std::abs(x - edge) <= kEdgeGrip) return i;
  }
  return -1;
}

void RedrawHeader(HWND window) {
  const RECT header{0, 0, ContentRect(window).right, HeaderHeight(window)};
  InvalidateRect(window, &header, FALSE);
}

void ToggleCheck(HWND window, int index) {
  const UINT state = StateImageIndex(View(window).rows[static_cast<std::size_t>(index)]);
  // State image 0 means the row has no check box, so there is nothing to toggle.
  if (state == 0) return;
  // Image 2 is the checked one, as in the painting: 2 becomes 1 and any other becomes 2. The mask
  // keeps the selection and focus bits as they are.
  SetStateOf(window, index, INDEXTOSTATEIMAGEMASK(state == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

void SelectOnly(HWND window, int index) {
  SListViewState& view = View(window);
  // The other rows lose their selection first. An index of -1 matches no row, so it clears the
  // whole selection and leaves no anchor.
  for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
    if (i != index) SetStateOf(window, i, 0, LVIS_SELECTED);
  if (index >= 0) SetStateOf(window, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  view.anchor = index;
}

// Shift with a click or an arrow: the rows from the anchor to the index, the focus on the index.
void SelectFromAnchor(HWND window, int index) {
  SListViewState& view = View(window);
  // Without a usable anchor, or where one row at most may be selected, this is a plain selection,
  // which also sets the anchor for next time.
  if (!Valid(view, view.anchor) || (controls::Style(window) & LVS_SINGLESEL)) return SelectOnly(window, index);
  // The anchor may lie on either side: anchor 5 and index 2 select rows 2 to 5. Both names refer
  // to view.anchor and index themselves, so neither may change during the loop. The anchor stays
  // put, so the next Shift click measures from the same row.
  const auto [first, last] = std::minmax(view.anchor, index);
  for (int i = 0; i < static_cast<int>(view.rows.size()); ++i)
    SetStateOf(window, i, i >= first && i <= last ? LVIS_SELECTED : 0, LVIS_SELECTED);
  SetStateOf(window, index, LVIS_FOCUSED, LVIS_FOCUSED);
}

void HeaderDown(HWND window, POINT point) {
  SListViewState& view = View(window);
  // The capture brings the moves and the release here even when the pointer leaves the window;
  // LeftUp gives it back.
  SetCapture(window);
  if (const int edge = EdgeAt(window, point.x); edge >= 0) {
    view.sizedColumn = edge;
    // The grip is the constant difference between pointer and width, so the edge does not jump
    // when the drag starts. Pressed at 102 on a width of 100 it is 2, and Move at 152 then gives a
    // width of 150.
    view.sizeGrip = point.x - view.columns[static_cast<std::size_t>(edge)].width;
    return;
  }
  // Tested after the edges, so columns can still be sized when their headings cannot be clicked.
  if (controls::Style(window) & LVS_NOSORTHEADER) return;
  view.pressedColumn = ColumnAt(window, point.x);
  RedrawHeader(window);
}

void RowDown(HWND window, POINT point, bool control, bool shift) {
  SListViewState& view = View(window);
  const int index = RowAt(window, point);
  LVHITTESTINFO hit{point, 0, 0, 0};
  SendMessage(window, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // The check box comes before the selection cases, so a click on it leaves the selection and the
  // anchor alone.
  if (index >= 0 && (hit.flags & LVHT_ONITEMSTATEICON) && StateImageIndex(view.rows[static_cast<std::size_t>(index)]) > 0) {
    ToggleCheck(window, index);
  } else if (index >= 0 && shift) {
    SelectFromAnchor(window, index);
  } else if (index >= 0 && control && !(controls::Style(window) & LVS_SINGLESEL)) {
    const UINT selected = view.rows[static_cast<std::size_t>(index)].state & LVIS_SELECTED;
    // The exclusive or flips the selected bit only, while the focus bit is set in either case, so
    // the focus lands on the row even when it is being deselected.
    SetStateOf(window, index, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    view.anchor = index;
  } else {
    // A click on the label of the row that already had the focus and the selection edits it.
    const UINT before = index >= 0 ? view.rows[static_cast<std::size_t>(index)].state : 0;
    // Worked out from the state before SelectOnly sets both bits; read later, a first click would
    // pass for a second one.
    const bool again = (before & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
    SelectOnly(window, index);
    const RECT label = index >= 0 ? LabelRect(window, index) : RECT{};
    // This only marks the row. LeftUp starts the timer, and its WM_TIMER opens the edit.
    if (again && (controls::Style(window) & LVS_EDITLABELS) && PtInRect(&label, point)) view.pendingEdit = index;
  }
  // To the right of the last column ColumnAt gives -1, which is reported as sub-item 0 when a row
  // was hit; -1 is left for a click on no row.
  NotifyActivate(window, NM_CLICK, index, index >= 0 ? std::max(ColumnAt(window, point.x), 0) : -1, point);
}

void LeftDown(HWND window, LPARAM lParam, WPARAM keys) {
  SListViewState& view = View(window);
  // Must be read before SetFocus, after which it would be true for a first click as well.
  const bool hadFocus = GetFocus() == window;
  // An open label edit loses the focus here and so ends, keeping its text, before the click is
  // handled.
  SetFocus(window);
  // A new press cancels an edit still waiting for its timer.
  KillTimer(window, kEditTimer);
  view.pendingEdit = -1;
  const POINT point = PointOf(lParam);
  if (InHeader(window, point)) return HeaderDown(window, point);
  RowDown(window, point, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
  if (!hadFocus) view.pendingEdit = -1;  // the click that brings the focus does not edit
}

void LeftUp(HWND window, LPARAM lParam) {
  SListViewState& view = View(window);
  const POINT point = PointOf(lParam);
  // Both are taken out before ReleaseCapture, because that sends WM_CAPTURECHANGED, whose handler
  // sets them to -1.
  const int sized = std::exchange(view.sizedColumn, -1), pressed = std::exchange(view.pressedColumn, -1);
  if (GetCapture() == window) ReleaseCapture();
  if (sized >= 0) return;
  if (pressed >= 0) {
    const int column = pressed;
    RedrawHeader(window);
    // A heading counts as clicked only when the button is released over the same column; dragging
    // off it cancels the click.
    if (InHeader(window, point) && ColumnAt(window, point.x) == column) Notify(window, LVN_COLUMNCLICK, -1, 0, 0, 0, point, column);
    return;
  }
  // The edit waits out the double-click time, so that a double click opens rather than edits.
  if (view.pendingEdit >= 0) SetTimer(window, kEditTimer, GetDoubleClickTime(), nullptr);
}

void Move(HWND window, LPARAM lParam) {
  SListViewState& view = View(window);
  if (view.sizedColumn < 0) return;
  // Dragging past the column's left edge stops at a width of 0.
  const int width = std::max(0, static_cast<int>(PointOf(lParam).x) - view.sizeGrip);
  SColumn& column = view.columns[static_cast<std::size_t>(view.sizedColumn)];
  if (width == column.width) return;
  column.width = width;
  // The total width has changed, and with it the range of the horizontal scroll bar.
  Layout(window);
  InvalidateRect(window, nullptr, FALSE);
}

void RightUp(HWND window, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  const int index = RowAt(window, point);
  NMITEMACTIVATE notice{};
  notice.iItem = index;
  notice.iSubItem = index >= 0 ? std::max(ColumnAt(window, point.x), 0) : -1;
  notice.ptAction = point;
  // A parent that answers nonzero has dealt with the click, and no context menu is asked for.
  if (controls::NotifyParent(window, NM_RCLICK, notice.hdr) != 0) return;
  POINT screen = point;
  // WM_CONTEXTMENU carries screen coordinates, unlike the mouse message.
  ClientToScreen(window, &screen);
  SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(screen.x, screen.y));
}

void RightDown(HWND window, LPARAM lParam) {
  SetFocus(window);
  const int index = RowAt(window, PointOf(lParam));
  // A right click on a row outside the selection selects it alone; inside, the selection stays.
  if (index >= 0 && !(View(window).rows[static_cast<std::size_t>(index)].state & LVIS_SELECTED)) SelectOnly(window, index);
  // Moves the focus alone, so a selection of several rows survives for the context menu.
  if (index >= 0) SetStateOf(window, index, LVIS_FOCUSED, LVIS_FOCUSED);
}

void MoveSelection(HWND window, int target) {
  const SListViewState& view = View(window);
  target = std::clamp(target, 0, static_cast<int>(view.rows.size()) - 1);
  if (!Valid(view, target)) return;
  // GetKeyState is negative while the key is down.
  if (GetKeyState(VK_SHIFT) < 0)
    SelectFromAnchor(window, target);
  else
    SelectOnly(window, target);
  EnsureVisible(window, target);
}

void Key(HWND window, WPARAM key) {
  NMLVKEYDOWN notice{};
  notice.wVKey = static_cast<WORD>(key);
  controls::NotifyParent(window, LVN_KEYDOWN, notice.hdr);
  const SListViewState& view = View(window);
  // Asked after the parent was notified, so a focus it moved counts. The result is -1 with no
  // focused row, which makes Down go to row 0, and Up is held at 0.
  const int focused = static_cast<int>(SendMessage(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  const int page = RowsPerPage(window);
  switch (key) {
    case VK_DOWN: MoveSelection(window, focused + 1); break;
    case VK_UP: MoveSelection(window, std::max(focused - 1, 0)); break;
    case VK_HOME: MoveSelection(window, 0); break;
    case VK_END: MoveSelection(window, static_cast<int>(view.rows.size()) - 1); break;
    // One row less than a page, so a row of the old page stays in view: from row 3 with 10 rows a
    // page the target is 12. MoveSelection limits targets beyond the ends.
    case VK_NEXT: MoveSelection(window, std::max(focused, 0) + page - 1); break;
    case VK_PRIOR: MoveSelection(window, focused - page + 1); break;
    case VK_SPACE:
      if (Valid(view, focused)) ToggleCheck(window, focused);
      break;
    default: break;
  }
}

// The new first row or left edge of a scroll bar's action.
int Scrolled(HWND bar, WORD code, int line, int page) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  // SIF_ALL also fetches nTrackPos, the full 32-bit thumb position, where the message itself has
  // room for only 16 bits.
  GetScrollInfo(bar, SB_CTL, &info);
  switch (code) {
    case SB_LINEUP: return info.nPos - line;
    case SB_LINEDOWN: return info.nPos + line;
    case SB_PAGEUP: return info.nPos - page;
    case SB_PAGEDOWN: return info.nPos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return info.nTrackPos;
    case SB_TOP: return info.nMin;
    case SB_BOTTOM: return info.nMax;
    // Other codes, such as the end of a scroll, keep the position.
    default: return info.nPos;
  }
}

void Scroll(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListViewState& view = View(window);
  HWND bar = reinterpret_cast<HWND>(lParam);
  // Only the view's own two bars count; a message without a bar's handle is ignored.
  if (bar != view.vertical && bar != view.horizontal) return;
  const WORD code = LOWORD(wParam);
  // The vertical bar counts rows and the horizontal one pixels, so a sideways line step is a row's
  // height and a page is the content's width. The other direction is passed on unchanged.
  if (message == WM_VSCROLL)
    ScrollTo(window, Scrolled(bar, code, 1, RowsPerPage(window)), view.left);
  else
    ScrollTo(window, view.top, Scrolled(bar, code, RowHeight(window), ContentRect(window).right - ContentRect(window).left));
}

// The label edit hands Enter and Esc to its list view, and ends when it loses the focus.
LRESULT EditProcedureOfLabel(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = GetParent(edit);
  // In a dialog, the dialog manager asks this before it takes Enter for the default button and Esc
  // for cancel; the answer claims both keys for the edit.
  if (message == WM_GETDLGCODE && lParam) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE)) return DLGC_WANTALLKEYS;
  }
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    // Enter keeps the typed text and Esc drops it.
    EndEditLabel(list, wParam == VK_RETURN);
    return 0;
  }
  if (message == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;  // not typed into the label
  const LRESULT result = CallWindowProc(controls::EditClassProcedure(), edit, message, wParam, lParam);
  // Runs after the edit's own procedure has finished with the focus change. After Enter or Esc the
  // edit has already been ended, and the call does nothing.
  if (message == WM_KILLFOCUS) EndEditLabel(list, true);
  return result;
}

}  // namespace

HWND EditLabel(HWND window, int index) {
  SListViewState& view = View(window);
  // An edit already open is ended first, keeping its text. That notifies the parent, so the index
  // is checked only afterwards.
  EndEditLabel(window, true);
  if (!Valid(view, index)) return nullptr;
  EnsureVisible(window, index);
  const std::string text = DisplayText(window, index, 0);
  std::string buffer = text;
  // The parent gets a buffer of at least 260 characters, terminator included: a label of 5 gives
  // 260, one of 300 gives 301. It is a copy, and the edit opens with the text read above.
  buffer.resize(std::max<std::size_t>(buffer.size() + 1, 260));
  NMLVDISPINFO info{};
  info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  info.item.iItem = index;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = static_cast<int>(buffer.size());
  info.item.state = view.rows[static_cast<std::size_t>(index)].state;
  info.item.lParam = view.rows[static_cast<std::size_t>(index)].data;
  // Nonzero refuses the edit. The parent may also have removed the row during the notification,
  // hence the second check.
  if (controls::NotifyParent(window, LVN_BEGINLABELEDIT, info.hdr) != 0 || !Valid(view, index)) return nullptr;
  const RECT label = LabelRect(window, index);
  HWND edit = CreateWindowEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, label.left,
                             label.top, std::max<LONG>(label.right - label.left, 40), label.bottom - label.top, window,
                             reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kEditId)), nullptr, nullptr);
  if (!edit) return nullptr;
  if (view.font) SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(view.font), FALSE);
  // From here on the edit's messages pass through EditProcedureOfLabel, which forwards what it
  // does not handle to the edit class's procedure.
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProcedureOfLabel));
  // Stored before SetFocus below, so the painting already counts the edit's focus as the list's.
  view.edit = edit;
  view.editItem = index;
  SendMessage(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return edit;
}

void EndEditLabel(HWND window, bool keep) {
  SListViewState& view = View(window);
  // Hiding the edit or moving the focus can bring its WM_KILLFOCUS back here; the flag stops a
  // second ending and a second notification.
  if (!view.edit || view.ending) return;
  view.ending = true;
  const std::string typed = controls::Text(view.edit);
  std::string buffer = typed;
  const int index = view.editItem;
  NMLVDISPINFO info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  // A null text tells the parent that the edit was cancelled.
  info.item.pszText = keep ? buffer.data() : nullptr;
  info.item.cchTextMax = static_cast<int>(buffer.size() + 1);
  if (Valid(view, index)) info.item.lParam = view.rows[static_cast<std::size_t>(index)].data;
  const bool accepted = controls::NotifyParent(window, LVN_ENDLABELEDIT, info.hdr) != 0;
  // Cleared before the posted message arrives, since kDestroyEdit leaves the current edit alone.
  HWND edit = std::exchange(view.edit, nullptr);
  view.editItem = -1;
  // Read before hiding, which can move the focus. If the user went to another window, the focus is
  // not pulled back.
  const bool hadFocus = GetFocus() == edit;
  ShowWindow(edit, SW_HIDE);
  PostMessage(window, kDestroyEdit, reinterpret_cast<WPARAM>(edit), 0);
  if (hadFocus) SetFocus(window);
  // The new text is stored only if it was kept, the parent accepted it and the row outlived the
  // notification.
  if (keep && accepted && Valid(view, index)) {
    LVITEM item{};
    item.iSubItem = 0;
    item.pszText = buffer.data();
    SendMessage(window, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  if (Valid(view, index)) RowsChanged(window, index, index);
  view.ending = false;
}

LRESULT InputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SListViewState& view = View(window);
  switch (message) {
    case WM_LBUTTONDOWN:
      LeftDown(window, lParam, wParam);
      return 0;
    case WM_LBUTTONUP:
      LeftUp(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // Remembered for WM_SETCURSOR, which carries no position.
      view.pointer = PointOf(lParam);
      Move(window, lParam);
      return 0;
    case WM_LBUTTONDBLCLK: {
      KillTimer(window, kEditTimer);
      // Also keeps the release that follows the double click from starting the timer again.
      view.pendingEdit = -1;
      const POINT point = PointOf(lParam);
      if (InHeader(window, point)) return 0;
      const int index = RowAt(window, point);
      NotifyActivate(window, NM_DBLCLK, index, index >= 0 ? std::max(ColumnAt(window, point.x), 0) : -1, point);
      return 0;
    }
    case WM_RBUTTONDOWN:
      RightDown(window, lParam);
      return 0;
    case WM_RBUTTONUP:
      RightUp(window, lParam);
      return 0;
    case kDestroyEdit:
      // The handle comes from a posted message, so it must still be a child of this view and not
      // the edit now in use.
      if (GetParent(reinterpret_cast<HWND>(wParam)) == window && reinterpret_cast<HWND>(wParam) != view.edit)
        DestroyWindow(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam != kEditTimer) return 0;
      // A timer repeats until it is killed, and the edit is wanted once.
      KillTimer(window, kEditTimer);
      if (Valid(view, view.pendingEdit)) EditLabel(window, std::exchange(view.pendingEdit, -1));
      return 0;
    case WM_KEYDOWN:
      Key(window, wParam);
      return 0;
    case WM_MOUSEWHEEL: {
      // The cast restores the sign: 120 is one notch and scrolls 3 rows up, -240 is two and
      // scrolls 6 rows down.
      const int notches = static_cast<SHORT>(HIWORD(wParam)) / kWheelDelta;
      ScrollTo(window, view.top - notches * kWheelRows, view.left);
      return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(window, message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      // Over a heading's right edge (where the pointer last moved) it shows that the column sizes.
      if (LOWORD(lParam) != HTCLIENT || !InHeader(window, view.pointer) || EdgeAt(window, view.pointer.x) < 0)
        return DefWindowProc(window, message, wParam, lParam);
      SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
      return TRUE;
    case WM_CAPTURECHANGED:
      // Covers a capture taken away in mid-press. After a normal release LeftUp has already
      // cleared both columns, so nothing is redrawn here.
      if (view.pressedColumn >= 0) RedrawHeader(window);
      view.pressedColumn = view.sizedColumn = -1;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR header{};
      controls::NotifyParent(window, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, header);
      // The selection's colours follow the focus.
      for (int i = view.top; i < std::min<int>(static_cast<int>(view.rows.size()), view.top + RowsPerPage(window) + 1); ++i)
        if (view.rows[static_cast<std::size_t>(i)].state & (LVIS_SELECTED | LVIS_FOCUSED)) RowsChanged(window, i, i);
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace listview
