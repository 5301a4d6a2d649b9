// Combo boxes: an item list, a field (a child edit for a drop-down) and the dropped state; an
// owner-drawn one draws its frame and button and drops a list window of its own.
#include <algorithm>
#include <utility>

#include "ComboBoxState.h"
#include "win32/ComboBox.h"
#include "win32/Edit.h"
#include "win32/Frames.h"
#include "win32/SystemMetrics.h"

namespace combo {

SComboState& Combo(HWND window) { return controls::State<SComboState>(window); }

bool IsOwnerDrawn(HWND window) {
  return (controls::Style(window) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsVariable(HWND window) { return (controls::Style(window) & CBS_OWNERDRAWVARIABLE) != 0; }

// An item's own height counts only in a variable-height list and only when it is not zero.
// Otherwise, and for an invalid index such as -1, the common height applies.
int ItemHeight(HWND window, int index) {
  const SComboState& state = Combo(window);
  if (IsVariable(window) && state.items.Valid(index) && state.items.At(index).height)
    return static_cast<int>(state.items.At(index).height);
  return state.itemHeight;
}

}  // namespace combo

namespace {

using combo::Combo;
using combo::IsOwnerDrawn;
using combo::SComboState;

// The id the edit is created with. WM_COMMAND recognises the edit by its handle instead.
constexpr int kEditId = 1001;
// Room kept free to the right of the edit: in a client area 100 wide the edit starts at 2 and is
// 100 - 17 - 2 = 81 wide, so it ends at 83. The owner-drawn button takes its width from
// SM_CXVSCROLL.
constexpr int kButtonWidth = 17;
// An owner-drawn field lies inside a sunken edge and a pixel round the item.
constexpr int kOwnerFrame = 3;
// Posted to the combo box to destroy its closed list (wParam) once the message that closed it is done.
constexpr UINT kDestroyList = CB_SETDROPPEDWIDTH + 0x30;

// The kind is a number from the two low bits, not flags: CBS_DROPDOWNLIST (3) contains both
// CBS_SIMPLE (1) and CBS_DROPDOWN (2). Compare it with ==.
DWORD Kind(HWND window) { return controls::Style(window) & 0x3; }

// The field shows the selected item (or the edit's text for a drop-down).
void ShowSelection(HWND window) {
  SComboState& state = Combo(window);
  const int selected = state.items.Selected();
  const std::string text = selected >= 0 ? state.items.At(selected).text : std::string();
  if (state.edit) {
    // Setting the edit's text makes it report a change, just as typing does. Without this mark
    // EditNotified would take that for typing, drop the selection being shown and send
    // CBN_EDITCHANGE.
    state.showing = true;
    SetWindowText(state.edit, text.c_str());
    SendMessage(state.edit, EM_SETSEL, 0, -1);
    state.showing = false;
  }
  controls::StoreText(window, text);
  InvalidateRect(window, nullptr, FALSE);
}

// Selection by the program: no CBN_SELCHANGE is sent. An invalid index clears the selection and
// the field and returns CB_ERR, so CB_SETCURSEL with -1 is the way to select nothing, and its
// CB_ERR is expected.
LRESULT Select(HWND window, int index) {
  SComboState& state = Combo(window);
  state.items.SelectOnly(state.items.Valid(index) ? index : -1);
  ShowSelection(window);
  return state.items.Valid(index) ? index : CB_ERR;
}

// Selection by the user, which the parent hears of. An invalid index or the item already selected
// is ignored, so callers may step past the end: with three items and the last (2) selected, Down
// asks for 3 and nothing happens.
void UserSelect(HWND window, int index) {
  if (!Combo(window).items.Valid(index) || index == Combo(window).items.Selected()) return;
  Select(window, index);
  controls::NotifyCommand(window, CBN_SELCHANGE);
}

void SendDeleteItem(HWND window, int index) {
  if (IsOwnerDrawn(window)) controls::SendDeleteItem(window, ODT_COMBOBOX, Combo(window).items, index);
}

LRESULT Delete(HWND window, int index) {
  SComboState& state = Combo(window);
  if (!state.items.Valid(index)) return CB_ERR;
  // Both this flag and the owner's notice need the item while it is still in the list, so they
  // come before Remove. The field is refreshed only if the removed item was the one it showed.
  const bool wasSelected = state.items.At(index).selected;
  SendDeleteItem(window, index);
  state.items.Remove(index);
  if (wasSelected) ShowSelection(window);
  return state.items.Count();
}

void Reset(HWND window) {
  SComboState& state = Combo(window);
  // The items are all still in place while the owner hears of each one, so the indices stay right;
  // the list is emptied in one go afterwards.
  for (int i = 0; i < state.items.Count(); ++i) SendDeleteItem(window, i);
  state.items.Clear();
  ShowSelection(window);
}

// The field's edit hands the list keys to its combo box.
LRESULT FieldProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool listKey = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_RETURN ||
                       wParam == VK_ESCAPE;
  // Only the key-down is diverted, so that these keys work the list instead of the caret. The
  // other messages, WM_CHAR included, reach the edit class's own procedure.
  if (message == WM_KEYDOWN && listKey) return SendMessage(GetParent(edit), message, wParam, lParam);
  return CallWindowProc(controls::EditClassProcedure(), edit, message, wParam, lParam);
}

void Create(HWND window, const CREATESTRUCT& create) {
  SComboState& state = Combo(window);
  // An owner-drawn combo box without CBS_HASSTRINGS keeps just the caller's item values, not
  // texts. This must be settled before the sort order, which depends on it, and before any item is
  // added.
  const bool hasStrings = !IsOwnerDrawn(window) || (create.style & CBS_HASSTRINGS);
  state.items.SetHasStrings(hasStrings);
  if (create.style & CBS_SORT)
    state.items.SetSorted(controls::ListOrder(window, ODT_COMBOBOX, hasStrings));
  if (IsOwnerDrawn(window)) {
    // The field's item is as high as the list's unless the parent says otherwise.
    state.fieldHeight = static_cast<int>(controls::MeasureOwnerItem(
        window, ODT_COMBOBOX, static_cast<UINT>(-1), 0, static_cast<UINT>(state.itemHeight)));
    // With a fixed height one measurement serves all items. With a variable height each item is
    // measured as it is added, in MeasureAdded.
    if (create.style & CBS_OWNERDRAWFIXED)
      state.itemHeight = static_cast<int>(controls::MeasureOwnerItem(
          window, ODT_COMBOBOX, 0, 0, static_cast<UINT>(state.itemHeight)));
  }
  // The height given at creation is that of the field and dropped list together, so it is
  // remembered before the window shrinks to its field. Made 200 high with an owner-drawn field of
  // 20, the window becomes 20 + 2 * 3 = 26 high, which leaves the list up to 174.
  if (Kind(window) != CBS_SIMPLE) {
    state.droppedHeight = create.cy;
    const int height = state.fieldHeight + (IsOwnerDrawn(window) ? 2 * kOwnerFrame : 0);
    SetWindowPos(window, nullptr, 0, 0, create.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Kind(window) == CBS_DROPDOWN || Kind(window) == CBS_SIMPLE) {
    // Read after the resize above, so the edit is fitted to the shrunken window and not to the
    // height that includes the list.
    RECT client;
    GetClientRect(window, &client);
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (create.style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
    state.edit = CreateWindowEx(0, WC_EDIT, create.lpszName, editStyle, 2, 2,
                                std::max<int>(client.right - kButtonWidth - 2, 0),
                                std::max<int>(client.bottom - 4, 0), window,
                                reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kEditId)),
                                create.hInstance, nullptr);
    // Replaced only once the edit exists, so its creation messages have already run through the
    // class's own procedure.
    SetWindowLongPtr(state.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProcedure));
  }
}

// An owner-drawn field: a sunken edge round the parent's drawing of the selected item, and the
// button that drops the list.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  if (IsOwnerDrawn(window)) {
    SComboState& state = Combo(window);
    RECT inside;
    GetClientRect(window, &inside);
    // BF_ADJUST shrinks the rectangle to what lies within the edge; the button and the field below
    // are both cut from that remainder.
    DrawEdge(paint.hdc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // The left side is held at the inner edge, so a very narrow combo box gets a narrower button,
    // not an inverted rectangle.
    RECT button{std::max<LONG>(inside.right - GetSystemMetrics(SM_CXVSCROLL), inside.left), inside.top, inside.right, inside.bottom};
    const bool enabled = IsWindowEnabled(window) != FALSE;
    DrawFrameControl(paint.hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (state.dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    RECT field{inside.left, inside.top, button.left, inside.bottom};
    FillRect(paint.hdc, &field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    // The edge takes two pixels a side and this one more, which together make the kOwnerFrame that
    // Create adds round the item.
    InflateRect(&field, -1, -1);
    const int selected = state.items.Selected();
    UINT drawState = ODS_COMBOBOXEDIT;
    if (state.focused) drawState |= ODS_FOCUS | ODS_SELECTED;
    if (!enabled) drawState |= ODS_DISABLED;
    // Without a selection the parent is still called, with -1 as the item and 0 as its data, so
    // that it can draw the empty field.
    controls::DrawOwnerItem(window, ODT_COMBOBOX, static_cast<UINT>(selected), drawState, paint.hdc,
                            field, selected >= 0 ? state.items.At(selected).data : 0);
  }
  EndPaint(window, &paint);
}

// A typed character in a drop-down list picks the next item starting with it.
void TypeInList(HWND window, WPARAM character) {
  // Control characters, such as those from Enter, Esc and Backspace, pick nothing. A lone byte
  // from 0x80 up is not a whole UTF-8 character, so it is not searched for either.
  if (character < 0x20 || character >= 0x80) return;
  SComboState& state = Combo(window);
  const int found = state.items.Find(state.items.Selected(), std::string(1, static_cast<char>(character)), 0, false);
  if (found >= 0) UserSelect(window, found);
}

// The dropped list of an owner-drawn combo box, below it (above when the screen ends first), as
// high as its items up to the height the combo box was made with.
void OpenList(HWND window) {
  SComboState& state = Combo(window);
  RECT rect;
  GetWindowRect(window, &rect);
  int items = 2;  // the list's frame
  for (int i = 0; i < state.items.Count(); ++i) items += combo::ItemHeight(window, i);
  // What the creation height leaves below the field, but at least one item and the frame. That
  // minimum also keeps the upper bound of the clamp from falling below its lower one. With room
  // for 174 and items 16 high, 20 items need 322 and get 174, 3 items get 50, and an empty list
  // gets 18.
  const int room = std::max(state.droppedHeight - static_cast<int>(rect.bottom - rect.top), state.itemHeight + 2);
  const int height = std::clamp(items, state.itemHeight + 2, room);
  const int width = static_cast<int>(SendMessage(window, CB_GETDROPPEDWIDTH, 0, 0));
  int top = rect.bottom;
  // It flips only if it fits above. On a screen 1080 high, a combo box from 1040 to 1066 with a
  // list of 100 would reach 1166, so the list goes to 940. When neither side has room it stays
  // below.
  if (top + height > GetSystemMetrics(SM_CYSCREEN) && rect.top - height >= 0) top = rect.top - height;
  state.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, combo::kListClass, "", WS_POPUP,
                              rect.left, top, width, height, window, nullptr, nullptr, window);
  if (!state.list) return;
  // Set before the list appears, so that it first shows with the current selection highlighted.
  combo::Highlight(state.list, state.items.Selected());
  // Shown without activation: the focus must stay with the combo box, which handles the list's
  // keys and cancels the list when it loses the focus.
  ShowWindow(state.list, SW_SHOWNA);
  SetCapture(state.list);  // a click anywhere else closes it
}

// The list hides at once and goes once the message that closed it is done.
void CloseList(HWND window) {
  // The field is emptied first, so whatever the calls below set off finds no open list, and a
  // nested close returns at once. A combo box that never opened a list window ends here too.
  HWND list = std::exchange(Combo(window).list, nullptr);
  if (!list) return;
  if (GetCapture() == list) ReleaseCapture();
  ShowWindow(list, SW_HIDE);
  PostMessage(window, kDestroyList, reinterpret_cast<WPARAM>(list), 0);
}

void Drop(HWND window, bool drop) {
  SComboState& state = Combo(window);
  // Asking for the state it already has sends no notifications, so callers need not check first. A
  // simple combo box never drops.
  if (state.dropped == drop || Kind(window) == CBS_SIMPLE) return;
  state.dropped = drop;
  if (drop) {
    controls::NotifyCommand(window, CBN_DROPDOWN);  // the parent may fill the list first
    // The state is asked again because the parent's CBN_DROPDOWN handler may have closed the combo
    // box in the meantime; a list opened then would contradict it.
    if (IsOwnerDrawn(window) && state.dropped) OpenList(window);
  } else {
    CloseList(window);
    controls::NotifyCommand(window, CBN_CLOSEUP);
  }
  InvalidateRect(window, nullptr, FALSE);
}

// Keys while the owner-drawn list shows move its highlight; Enter takes it, Esc leaves it.
bool DroppedKey(HWND window, WPARAM key) {
  // Returns true when the list has used the key; on false WM_KEYDOWN goes on with its usual
  // handling. Moving the highlight leaves the selection alone until Choose, which is why Esc has
  // nothing to restore.
  HWND list = Combo(window).list;
  if (!list) return false;
  const int highlighted = combo::Highlighted(list), count = Combo(window).items.Count();
  switch (key) {
    // With nothing highlighted (-1), both Up and Down land on the first item: max(-2, 0) and
    // min(0, count - 1).
    case VK_UP: combo::Highlight(list, std::max(highlighted - 1, 0)); return true;
    case VK_DOWN: combo::Highlight(list, std::min(highlighted + 1, count - 1)); return true;
    case VK_HOME: combo::Highlight(list, 0); return true;
    case VK_END: combo::Highlight(list, count - 1); return true;
    case VK_RETURN:
    case VK_F4: combo::Choose(window, highlighted); return true;
    case VK_ESCAPE: combo::Cancel(window); return true;
    default: return false;
  }
}

// Takes the index that Add or Insert returned, so a failed insertion, which gives a negative one,
// is skipped here. The common height is offered as the default, and a result of 0 falls back to it
// in ItemHeight.
void MeasureAdded(HWND window, int index) {
  SComboState& state = Combo(window);
  if (!combo::IsVariable(window) || !state.items.Valid(index)) return;
  state.items.At(index).height = controls::MeasureOwnerItem(window, ODT_COMBOBOX, static_cast<UINT>(index),
                                                            state.items.At(index).data, static_cast<UINT>(state.itemHeight));
}

LRESULT SetText(HWND window, LPARAM text) {
  SComboState& state = Combo(window);
  if (!state.edit) {  // a drop-down list shows only its items
    // The whole text must match an item, searched from the top. Without a match the selection
    // stays and CB_ERR is returned; with one, say item 2, Select returns 2 and the comparison
    // turns it into TRUE.
    const int found = state.items.Find(-1, controls::TextArgument(text), 0, true);
    return found >= 0 ? Select(window, found) == found : CB_ERR;
  }
  // Set without the showing mark, so a change the edit reports counts as typing: the selection
  // goes and the parent gets CBN_EDITCHANGE.
  SetWindowText(state.edit, reinterpret_cast<LPCSTR>(text));
  return TRUE;
}

LRESULT EditSelection(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND edit = Combo(window).edit;
  if (!edit) return CB_ERR;
  if (message == CB_GETEDITSEL) return SendMessage(edit, EM_GETSEL, wParam, lParam);
  if (message == CB_LIMITTEXT) {
    SendMessage(edit, EM_LIMITTEXT, wParam, 0);
    return TRUE;
  }
  // Start and end come packed as two 16-bit halves and must keep their sign: 0xFFFF0000 means 0 to
  // -1, the whole text. Without the SHORT casts the -1 would become 65535.
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)))),
              static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam))));
  return TRUE;
}

// The edit's notifications become the combo box's own.
void EditNotified(HWND window, WORD code) {
  SComboState& state = Combo(window);
  if (state.showing && (code == EN_UPDATE || code == EN_CHANGE)) return;
  if (code == EN_UPDATE) controls::NotifyCommand(window, CBN_EDITUPDATE);
  // Typed text need not match an item any more, so the selection is dropped. Text and selection
  // are both updated before the notice, so the parent's handler reads the new state.
  if (code == EN_CHANGE) {
    controls::StoreText(window, controls::Text(state.edit));
    state.items.SelectOnly(-1);
    controls::NotifyCommand(window, CBN_EDITCHANGE);
  }
  // With an edit it is the edit that holds the focus, so the focus notifications come from here;
  // the combo box's own focus messages send none in that case.
  if (code == EN_SETFOCUS) controls::NotifyCommand(window, CBN_SETFOCUS);
  if (code == EN_KILLFOCUS) controls::NotifyCommand(window, CBN_KILLFOCUS);
}

LRESULT ItemMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SComboState& state = Combo(window);
  if (message == CB_ADDSTRING || message == CB_INSERTSTRING || message == CB_DELETESTRING ||
      message == CB_RESETCONTENT)
    InvalidateRect(window, nullptr, FALSE);  // the list changes
  const int index = static_cast<int>(wParam);
  switch (message) {
    case CB_ADDSTRING: {
      // The position the list chose is what gets measured and returned; in a sorted list it need
      // not be the last one.
      const int at = state.items.Add(controls::ItemArgument(state.items, lParam));
      MeasureAdded(window, at);
      return at;
    }
    case CB_INSERTSTRING: {
      const int at = state.items.Insert(index, controls::ItemArgument(state.items, lParam));
      MeasureAdded(window, at);
      return at < 0 ? CB_ERR : at;
    }
    case CB_DELETESTRING:
      return Delete(window, index);
    case CB_RESETCONTENT:
      Reset(window);
      return 0;
    case CB_GETCOUNT:
      return state.items.Count();
    case CB_GETCURSEL:
      // -1 when nothing is selected, which is CB_ERR.
      return state.items.Selected();
    case CB_SETCURSEL:
      return Select(window, index);
    case CB_GETLBTEXT:
      return controls::ReadItemText(state.items, index, lParam);
    case CB_GETLBTEXTLEN:
      return controls::ItemTextLength(state.items, index);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return controls::FindItem(state.items, index, lParam, message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      // Matches the start of an item's text. A miss returns CB_ERR and leaves the current
      // selection as it was.
      const auto found = static_cast<int>(controls::FindItem(state.items, index, lParam, false));
      return found < 0 ? CB_ERR : Select(window, found);
    }
    case CB_GETITEMDATA:
      return controls::ItemData(state.items, index);
    case CB_SETITEMDATA:
      return controls::SetItemData(state.items, index, lParam);
    default:
      return CB_ERR;
  }
}

}  // namespace

namespace combo {

// The parent hears CBN_SELENDOK, then CBN_CLOSEUP, then CBN_SELCHANGE. The last is left out when
// the item was selected already or when the handlers before it have made the index invalid.
void Choose(HWND window, int index) {
  controls::NotifyCommand(window, CBN_SELENDOK);
  Drop(window, false);
  UserSelect(window, index);
}

// Closes without touching the selection, since the list's highlight was never written to it.
void Cancel(HWND window) {
  controls::NotifyCommand(window, CBN_SELENDCANCEL);
  Drop(window, false);
}

}  // namespace combo

LRESULT ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Create(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case CB_GETCOUNT:
    case CB_GETCURSEL:
    case CB_SETCURSEL:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA:
      return ItemMessage(window, message, wParam, lParam);
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_LIMITTEXT:
      return EditSelection(window, message, wParam, lParam);
    case CB_SHOWDROPDOWN:
      Drop(window, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return Combo(window).dropped ? TRUE : FALSE;
    case CB_SETITEMHEIGHT:
      // -1 addresses the field and a valid index in a variable-height list that one item. Anything
      // else sets the common height, whatever index came with it.
      if (static_cast<int>(wParam) == -1)
        Combo(window).fieldHeight = static_cast<int>(lParam);
      else if (combo::IsVariable(window) && Combo(window).items.Valid(static_cast<int>(wParam)))
        Combo(window).items.At(static_cast<int>(wParam)).height = static_cast<UINT>(lParam);
      else
        Combo(window).itemHeight = static_cast<int>(lParam);
      return 0;
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? Combo(window).fieldHeight : combo::ItemHeight(window, static_cast<int>(wParam));
    case CB_SETDROPPEDWIDTH:
      Combo(window).droppedWidth = static_cast<int>(wParam);
      return static_cast<LRESULT>(wParam);
    case CB_GETDROPPEDWIDTH: {
      RECT rect;
      GetWindowRect(window, &rect);
      // The list is never narrower than the combo box: with 150 set and a box 200 wide the answer
      // is 200, with 260 set it is 260.
      return std::max<LRESULT>(Combo(window).droppedWidth, rect.right - rect.left);
    }
    case WM_SETTEXT:
      return SetText(window, lParam);
    case WM_COMMAND:
      // The second test matters for a combo box without an edit: a command that carries no control
      // has a null lParam, which would equal the null edit.
      if (reinterpret_cast<HWND>(lParam) == Combo(window).edit && Combo(window).edit)
        EditNotified(window, HIWORD(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Other Alt combinations must go on to the default procedure, or system keys such as Alt+F4
      // would stop working here.
      if (wParam != VK_UP && wParam != VK_DOWN) return DefWindowProc(window, message, wParam, lParam);
      Drop(window, !Combo(window).dropped);  // Alt with an arrow
      return 0;
    case WM_KEYDOWN:
      // An open list window gets the key first. What follows serves a closed combo box, or one
      // whose dropped state has no list window of its own.
      if (DroppedKey(window, wParam)) return 0;
      if (wParam == VK_F4) {
        Drop(window, true);
      } else if (wParam == VK_UP || wParam == VK_DOWN) {
        const int selected = Combo(window).items.Selected();
        // From no selection (-1) both keys pick item 0. Up stops at the first item, and Down past
        // the last is refused by UserSelect.
        UserSelect(window, wParam == VK_DOWN ? selected + 1 : std::max(selected - 1, 0));
      } else if (wParam == VK_ESCAPE || wParam == VK_RETURN) {
        Drop(window, false);
      }
      return 0;
    case WM_CHAR:
      if (HWND edit = Combo(window).edit)
        SendMessage(edit, WM_CHAR, wParam, lParam);
      else
        TypeInList(window, wParam);
      return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
      return Combo(window).edit ? SendMessage(Combo(window).edit, message, wParam, lParam) : 0;
    case WM_LBUTTONDOWN:
      SetFocus(Combo(window).edit ? Combo(window).edit : window);
      Drop(window, !Combo(window).dropped);
      return 0;
    case WM_SETFOCUS:
      if (HWND edit = Combo(window).edit) {
        // Returns without notifying: the edit's EN_SETFOCUS brings the CBN_SETFOCUS, which would
        // otherwise be sent twice.
        SetFocus(edit);
        return 0;
      }
      Combo(window).focused = true;
      InvalidateRect(window, nullptr, FALSE);
      controls::NotifyCommand(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (Combo(window).edit) return 0;
      Combo(window).focused = false;
      // The list goes before the focus notice, so the parent gets CBN_SELENDCANCEL and CBN_CLOSEUP
      // ahead of CBN_KILLFOCUS.
      if (Combo(window).dropped) combo::Cancel(window);
      InvalidateRect(window, nullptr, FALSE);
      controls::NotifyCommand(window, CBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: {
      // While the list shows, Enter and Esc are its own.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      // Otherwise a dialog would take Enter for its default button and Esc for cancelling itself.
      // lParam is null when the question is not about a particular message, hence the test.
      if (Combo(window).list && key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE))
        return DLGC_WANTALLKEYS;
      return DLGC_WANTARROWS | (Combo(window).edit ? DLGC_WANTCHARS | DLGC_HASSETSEL : 0);
    }
    case kDestroyList:
      // Runs after CloseList has cleared the field. By then another list may be open; a handle
      // equal to that one is left alone.
      if (reinterpret_cast<HWND>(wParam) != Combo(window).list) DestroyWindow(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_DESTROY:
      if (HWND list = std::exchange(Combo(window).list, nullptr)) DestroyWindow(list);  // a popup: not a child
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
