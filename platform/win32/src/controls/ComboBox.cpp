// Combo boxes: an item list, a field (a child edit for a drop-down) and the dropped state.
#include <algorithm>

#include "ControlSupport.h"
#include "ItemList.h"
#include "win32/ComboBox.h"
#include "win32/Edit.h"

namespace {

constexpr int kEditId = 1001;
constexpr int kButtonWidth = 17;
constexpr int kFieldPadding = 8;

struct SComboState : wincore::CControlState {
  controls::CItemList items;
  HWND edit = nullptr;
  bool dropped = false;
  int fieldHeight = controls::kLineHeight + kFieldPadding;
  int itemHeight = controls::kLineHeight + 2;
  int droppedHeight = 0;
  int droppedWidth = 0;
  bool focused = false;
  bool showing = false;  // the field's text comes from the list, not from typing
};

SComboState& Combo(HWND window) { return controls::State<SComboState>(window); }

DWORD Kind(HWND window) { return controls::Style(window) & 0x3; }
bool IsOwnerDrawn(HWND window) {
  return (controls::Style(window) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// The field shows the selected item (or the edit's text for a drop-down).
void ShowSelection(HWND window) {
  SComboState& state = Combo(window);
  const int selected = state.items.Selected();
  const std::string text = selected >= 0 ? state.items.At(selected).text : std::string();
  if (state.edit) {
    state.showing = true;
    SetWindowText(state.edit, text.c_str());
    SendMessage(state.edit, EM_SETSEL, 0, -1);
    state.showing = false;
  }
  controls::StoreText(window, text);
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT Select(HWND window, int index) {
  SComboState& state = Combo(window);
  state.items.SelectOnly(state.items.Valid(index) ? index : -1);
  ShowSelection(window);
  return state.items.Valid(index) ? index : CB_ERR;
}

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
  const bool wasSelected = state.items.At(index).selected;
  SendDeleteItem(window, index);
  state.items.Remove(index);
  if (wasSelected) ShowSelection(window);
  return state.items.Count();
}

void Reset(HWND window) {
  SComboState& state = Combo(window);
  for (int i = 0; i < state.items.Count(); ++i) SendDeleteItem(window, i);
  state.items.Clear();
  ShowSelection(window);
}

// The field's edit hands the list keys to its combo box.
LRESULT FieldProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool listKey = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_RETURN ||
                       wParam == VK_ESCAPE;
  if (message == WM_KEYDOWN && listKey) return SendMessage(GetParent(edit), message, wParam, lParam);
  return EditProcedure(edit, message, wParam, lParam);
}

void Create(HWND window, const CREATESTRUCT& create) {
  SComboState& state = Combo(window);
  const bool hasStrings = !IsOwnerDrawn(window) || (create.style & CBS_HASSTRINGS);
  state.items.SetHasStrings(hasStrings);
  if (create.style & CBS_SORT)
    state.items.SetSorted(controls::ListOrder(window, ODT_COMBOBOX, hasStrings));
  if (create.style & CBS_OWNERDRAWFIXED) {
    state.fieldHeight = static_cast<int>(controls::MeasureOwnerItem(
        window, ODT_COMBOBOX, static_cast<UINT>(-1), 0, static_cast<UINT>(state.fieldHeight)));
    state.itemHeight = static_cast<int>(controls::MeasureOwnerItem(
        window, ODT_COMBOBOX, 0, 0, static_cast<UINT>(state.itemHeight)));
  }
  if (Kind(window) != CBS_SIMPLE) {
    state.droppedHeight = create.cy;
    SetWindowPos(window, nullptr, 0, 0, create.cx, state.fieldHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Kind(window) == CBS_DROPDOWN || Kind(window) == CBS_SIMPLE) {
    RECT client;
    GetClientRect(window, &client);
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (create.style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
    state.edit = CreateWindowEx(0, WC_EDIT, create.lpszName, editStyle, 2, 2,
                                std::max<int>(client.right - kButtonWidth - 2, 0),
                                std::max<int>(client.bottom - 4, 0), window,
                                reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kEditId)),
                                create.hInstance, nullptr);
    SetWindowLongPtr(state.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProcedure));
  }
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  if (IsOwnerDrawn(window)) {
    SComboState& state = Combo(window);
    const int selected = state.items.Selected();
    UINT drawState = ODS_COMBOBOXEDIT;
    if (state.focused) drawState |= ODS_FOCUS | ODS_SELECTED;
    if (!IsWindowEnabled(window)) drawState |= ODS_DISABLED;
    RECT field;
    GetClientRect(window, &field);
    field.right = std::max<LONG>(field.right - kButtonWidth, 0);
    controls::DrawOwnerItem(window, ODT_COMBOBOX, static_cast<UINT>(selected), drawState, paint.hdc,
                            field, selected >= 0 ? state.items.At(selected).data : 0);
  }
  EndPaint(window, &paint);
}

// A typed character in a drop-down list picks the next item starting with it.
void TypeInList(HWND window, WPARAM character) {
  if (character < 0x20 || character >= 0x80) return;
  SComboState& state = Combo(window);
  const int found = state.items.Find(state.items.Selected(), std::string(1, static_cast<char>(character)), 0, false);
  if (found >= 0) UserSelect(window, found);
}

void Drop(HWND window, bool drop) {
  SComboState& state = Combo(window);
  if (state.dropped == drop || Kind(window) == CBS_SIMPLE) return;
  state.dropped = drop;
  controls::NotifyCommand(window, drop ? CBN_DROPDOWN : CBN_CLOSEUP);
}

LRESULT SetText(HWND window, LPARAM text) {
  SComboState& state = Combo(window);
  if (!state.edit) {  // a drop-down list shows only its items
    const int found = state.items.Find(-1, controls::TextArgument(text), 0, true);
    return found >= 0 ? Select(window, found) == found : CB_ERR;
  }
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
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)))),
              static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam))));
  return TRUE;
}

// The edit's notifications become the combo box's own.
void EditNotified(HWND window, WORD code) {
  SComboState& state = Combo(window);
  if (state.showing && (code == EN_UPDATE || code == EN_CHANGE)) return;
  if (code == EN_UPDATE) controls::NotifyCommand(window, CBN_EDITUPDATE);
  if (code == EN_CHANGE) {
    controls::StoreText(window, controls::Text(state.edit));
    state.items.SelectOnly(-1);
    controls::NotifyCommand(window, CBN_EDITCHANGE);
  }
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
    case CB_ADDSTRING:
      return state.items.Add(controls::ItemArgument(state.items, lParam));
    case CB_INSERTSTRING: {
      const int at = state.items.Insert(index, controls::ItemArgument(state.items, lParam));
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
      if (static_cast<int>(wParam) == -1)
        Combo(window).fieldHeight = static_cast<int>(lParam);
      else
        Combo(window).itemHeight = static_cast<int>(lParam);
      return 0;
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? Combo(window).fieldHeight : Combo(window).itemHeight;
    case CB_SETDROPPEDWIDTH:
      Combo(window).droppedWidth = static_cast<int>(wParam);
      return static_cast<LRESULT>(wParam);
    case CB_GETDROPPEDWIDTH: {
      RECT rect;
      GetWindowRect(window, &rect);
      return std::max<LRESULT>(Combo(window).droppedWidth, rect.right - rect.left);
    }
    case WM_SETTEXT:
      return SetText(window, lParam);
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == Combo(window).edit && Combo(window).edit)
        EditNotified(window, HIWORD(wParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        const int selected = Combo(window).items.Selected();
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
      Drop(window, false);
      InvalidateRect(window, nullptr, FALSE);
      controls::NotifyCommand(window, CBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | (Combo(window).edit ? DLGC_WANTCHARS | DLGC_HASSETSEL : 0);
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
