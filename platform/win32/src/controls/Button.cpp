// Buttons keep their check, push and focus state; radios of one group uncheck each other.
#include <algorithm>
#include <utility>
#include <vector>

#include "ControlSupport.h"
#include "win32/Button.h"
#include "win32/Static.h"

namespace {

// The state made for each button and reached through controls::State. The two image handles are
// only stored and handed back; nothing here frees them, so they stay with whoever set them.
struct SButtonState : wincore::CControlState {
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool isDefault = false;  // the default button of an owner-drawn kind, whose type stays
  HANDLE bitmap = nullptr;
  HANDLE icon = nullptr;
};

// The type is one number in the low bits of the style, not a set of flags: BS_AUTOCHECKBOX (3)
// contains the bit of BS_CHECKBOX (2). Compare it with ==, never with &.
DWORD Type(HWND window) { return controls::Style(window) & BS_TYPEMASK; }

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheckable(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE || IsRadio(type);
}

void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// Does nothing on a type that holds no check, and redraws only on a real change. The parent is not
// told here; only Click notifies it.
void SetCheck(HWND window, WPARAM check) {
  if (!IsCheckable(Type(window))) return;
  SButtonState& state = controls::State<SButtonState>(window);
  if (state.check == check) return;
  state.check = check;
  Redraw(window);
}

// The siblings of a radio that belong to its group: from the last WS_GROUP at or before it to
// the next WS_GROUP after it.
std::vector<HWND> GroupOf(HWND window) {
  // With siblings A (WS_GROUP), B, C and D (WS_GROUP), B yields {A, B, C}: the walk back stops on
  // A, which is included, and the walk forward stops before D. Without any WS_GROUP the group is
  // all the siblings.
  std::vector<HWND> siblings;
  for (HWND sibling = GetWindow(window, GW_HWNDFIRST); sibling;
       sibling = GetWindow(sibling, GW_HWNDNEXT))
    siblings.push_back(sibling);
  const auto at = std::find(siblings.begin(), siblings.end(), window);
  auto first = at;
  while (first != siblings.begin() && !(controls::Style(*first) & WS_GROUP)) --first;
  // Starts one past the window, so that a WS_GROUP on the window itself opens its group instead of
  // ending it.
  auto last = at + 1;
  while (last != siblings.end() && !(controls::Style(*last) & WS_GROUP)) ++last;
  return {first, last};
}

void Click(HWND window) {
  const DWORD type = Type(window);
  SButtonState& state = controls::State<SButtonState>(window);
  if (type == BS_AUTOCHECKBOX) SetCheck(window, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
  if (type == BS_AUTO3STATE) SetCheck(window, (state.check + 1) % 3);
  if (type == BS_AUTORADIOBUTTON) {
    // Only automatic radios are cleared; labels or other controls within the group are passed
    // over. The message goes through each sibling's own procedure, so a subclassed radio sees it
    // as well.
    for (HWND sibling : GroupOf(window)) {
      if (sibling != window && Type(sibling) == BS_AUTORADIOBUTTON)
        SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SetCheck(window, BST_CHECKED);
  }
  // Sent after the check has changed, so a parent that asks for it in its handler reads the new
  // value. The types without "auto" arrive here unchanged and leave the check to the parent.
  controls::NotifyCommand(window, BN_CLICKED);
}

void SetPushed(HWND window, bool pushed) {
  SButtonState& state = controls::State<SButtonState>(window);
  if (std::exchange(state.pushed, pushed) != pushed) Redraw(window);
}

// The coordinates are read as signed: with the mouse captured, the pointer can be left of or above
// the client area and so negative.
bool Inside(HWND window, LPARAM point) {
  RECT client;
  GetClientRect(window, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}) != FALSE;
}

// The check fills the low two bits and the flags lie above it: checked, pushed and focused gives 1
// | 4 | 8 = 13.
LRESULT State(HWND window) {
  const SButtonState& state = controls::State<SButtonState>(window);
  return static_cast<LRESULT>(state.check) | (state.pushed ? BST_PUSHED : 0) |
         (state.focused ? BST_FOCUS : 0);
}

// Only an owner-drawn button has its item drawn here. The other types still need the BeginPaint
// and EndPaint pair, which validates the window; without it WM_PAINT would keep coming.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  if (Type(window) == BS_OWNERDRAW) {
    const SButtonState& state = controls::State<SButtonState>(window);
    UINT drawState = 0;
    if (state.pushed) drawState |= ODS_SELECTED;
    if (state.focused) drawState |= ODS_FOCUS;
    if (!IsWindowEnabled(window)) drawState |= ODS_DISABLED;
    if (state.isDefault) drawState |= ODS_DEFAULT;
    RECT client;
    GetClientRect(window, &client);
    controls::DrawOwnerItem(window, ODT_BUTTON, 0, drawState, paint.hdc, client, 0);
  }
  EndPaint(window, &paint);
}

LRESULT DialogCode(HWND window) {
  const DWORD type = Type(window);
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return DLGC_BUTTON;
}

// The new focus state is stored before the parent hears of it, and it hears only when the button
// has BS_NOTIFY.
void SetFocusState(HWND window, bool focused, WORD code) {
  controls::State<SButtonState>(window).focused = focused;
  Redraw(window);
  if (controls::Style(window) & BS_NOTIFY) controls::NotifyCommand(window, code);
}

}  // namespace

LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return static_cast<LRESULT>(controls::State<SButtonState>(window).check);
    case BM_SETCHECK:
      SetCheck(window, wParam);
      return 0;
    case BM_GETSTATE:
      return State(window);
    case BM_SETSTATE:
      SetPushed(window, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Writing the new type into the style would end the owner drawing, so the default mark is
      // kept in the state and reaches the parent as ODS_DEFAULT.
      if (Type(window) == BS_OWNERDRAW && (wParam == BS_DEFPUSHBUTTON || wParam == BS_PUSHBUTTON)) {
        controls::State<SButtonState>(window).isDefault = wParam == BS_DEFPUSHBUTTON;
        if (lParam) Redraw(window);
        return 0;
      }
      // Only the type bits are taken from wParam; the rest of the window's style stays.
      const DWORD style = (controls::Style(window) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      SetWindowLongPtr(window, GWL_STYLE, style);
      if (lParam) Redraw(window);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(window)) Click(window);
      return 0;
    case BM_SETIMAGE: {
      SButtonState& state = controls::State<SButtonState>(window);
      // Any kind but IMAGE_ICON uses the bitmap slot. A button can hold both images, and setting
      // one leaves the other.
      HANDLE& slot = wParam == IMAGE_ICON ? state.icon : state.bitmap;
      const HANDLE previous = std::exchange(slot, reinterpret_cast<HANDLE>(lParam));
      Redraw(window);  // after the change, which a backend reads as it redraws
      return reinterpret_cast<LRESULT>(previous);
    }
    case BM_GETIMAGE: {
      const SButtonState& state = controls::State<SButtonState>(window);
      return reinterpret_cast<LRESULT>(wParam == IMAGE_ICON ? state.icon : state.bitmap);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A group box takes neither focus nor capture, so the move and release that follow are
      // ignored too.
      if (Type(window) == BS_GROUPBOX) return 0;
      SetFocus(window);
      SetCapture(window);
      SetPushed(window, true);
      return 0;
    case WM_MOUSEMOVE:
      // Held: shown pressed only while the pointer is over it.
      if (GetCapture() == window) SetPushed(window, Inside(window, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != window) return 0;
      // Read before SetPushed clears it, since it decides below whether this release is a click.
      const bool pushed = controls::State<SButtonState>(window).pushed;
      SetPushed(window, false);
      // The capture goes before Click, whose notification may run long parent code such as a modal
      // dialog.
      ReleaseCapture();
      Redraw(window);  // a drawn button may show whether it holds the mouse
      if (pushed && Inside(window, lParam)) Click(window);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPushed(window, true);
      return 0;
    case WM_KEYUP:
      // Losing the focus clears the pushed state, so a space bar pressed here and released after
      // the focus has come and gone is no click.
      if (wParam == VK_SPACE && controls::State<SButtonState>(window).pushed) {
        SetPushed(window, false);
        Click(window);
      }
      return 0;
    case WM_SETFOCUS:
      SetFocusState(window, true, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      SetFocusState(window, false, BN_KILLFOCUS);
      SetPushed(window, false);
      return 0;
    case WM_SETTEXT:
      Redraw(window);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_GETDLGCODE:
      return DialogCode(window);
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessage(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

// Sets every button in the id range and skips ids without a control: first 10, last 12, check 11
// clears 10 and 12 and checks 11. A check outside the range clears them all. No BN_CLICKED
// results.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND button = GetDlgItem(dialog, id))
      SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}
