// The keyboard interface of dialogs: tab order, groups, the default and Cancel buttons and
// mnemonics.
#include <algorithm>
#include <cctype>

#include "DialogState.h"
#include "win32/Button.h"
#include "win32/Edit.h"
#include "win32/Keyboard.h"

namespace dialogs {

namespace {

// A control parent is not listed itself; its children take its place in the order, to any depth.
void Collect(HWND parent, std::vector<HWND>& into) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
      Collect(child, into);
    else
      into.push_back(child);
  }
}

}  // namespace

std::vector<HWND> ControlsInOrder(HWND dialog) {
  std::vector<HWND> controls;
  Collect(dialog, controls);
  return controls;
}

void FocusControl(HWND dialog, HWND control) {
  SetFocus(control);
  Dialog(dialog).lastFocus = control;
  // A control with a selectable text gets all of it selected, so that typing replaces it.
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

}  // namespace dialogs

namespace {

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }

// By the control's own styles: a dialog not shown yet still has its tab order.
bool Reachable(HWND control) {
  // Both bits are tested at once: the visible bit has to be set and the disabled one clear.
  return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// Where `window` stands among `controls`: its own place, or that of the control it lies in (a
// combo box's field, in its combo box); the end when neither is there.
std::vector<HWND>::const_iterator PlaceOf(const std::vector<HWND>& controls, HWND window) {
  for (HWND at = window; at; at = GetParent(at))
    if (const auto found = std::find(controls.begin(), controls.end(), at); found != controls.end()) return found;
  return controls.end();
}

// The next reachable control of `candidates` after `from`, cyclic; `accept` narrows the choice.
template <class Accept>
HWND Step(const std::vector<HWND>& candidates, HWND from, bool previous, Accept accept) {
  if (candidates.empty()) return nullptr;
  const int count = static_cast<int>(candidates.size());
  const auto at = PlaceOf(candidates, from);
  // An unknown start is placed so that the first step lands on the right end: going forward from
  // count - 1 reaches 0, going back from 0 reaches count - 1.
  int index = at == candidates.end() ? (previous ? 0 : count - 1) : static_cast<int>(at - candidates.begin());
  // The last of the count steps returns to the start, so a sole reachable control is its own
  // successor.
  for (int step = 0; step < count; ++step) {
    // Going back adds count - 1 instead of subtracting 1, which keeps the index from going
    // negative: from 0 among 5 it is 4 % 5 = 4.
    index = (index + (previous ? count - 1 : 1)) % count;
    HWND candidate = candidates[static_cast<std::size_t>(index)];
    if (Reachable(candidate) && accept(candidate)) return candidate;
  }
  return nullptr;
}

// The message goes along so that a control can answer by the key in question. No control counts as
// one that wants nothing.
LRESULT CodeOf(HWND control, LPMSG message) {
  return control ? SendMessage(control, WM_GETDLGCODE, message ? message->wParam : 0,
                               reinterpret_cast<LPARAM>(message))
                 : 0;
}

bool IsPushButton(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

void Command(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Enter: the focused push button, else the default button (or IDOK without one).
void PressDefault(HWND dialog, HWND focus) {
  if (IsPushButton(CodeOf(focus, nullptr))) {
    SendMessage(focus, BM_CLICK, 0, 0);
    return;
  }
  const int id = LOWORD(static_cast<ULONG_PTR>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
  HWND button = GetDlgItem(dialog, id);
  // A disabled default button swallows Enter; no command is sent in its stead.
  if (button && !IsWindowEnabled(button)) return;
  if (button)
    SendMessage(button, BM_CLICK, 0, 0);
  else
    Command(dialog, id);
}

void MoveInGroup(HWND dialog, HWND focus, bool previous) {
  HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  // A control alone in its group gets itself back, and nothing is done.
  if (!next || next == focus) return;
  dialogs::FocusControl(dialog, next);
  const DWORD type = StyleOf(next) & BS_TYPEMASK;
  // Moving onto an automatic radio button also picks it; other controls only take the focus.
  if ((CodeOf(next, nullptr) & DLGC_RADIOBUTTON) && type == BS_AUTORADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
}

// The '&' letter of a text, lower-cased; 0 when there is none.
char Mnemonic(HWND control) {
  char text[256];
  GetWindowText(control, text, sizeof text);
  for (const char* at = text; *at; ++at)
    if (at[0] == '&') {
      // A doubled ampersand stands for a literal one and is passed over: "Save && E&xit" yields
      // 'x'. An ampersand at the very end yields 0.
      if (at[1] == '&') {
        ++at;
        continue;
      }
      return static_cast<char>(std::tolower(static_cast<unsigned char>(at[1])));
    }
  return 0;
}

// A mnemonic picks its control: a button is clicked, a label gives the focus to what follows.
bool UseMnemonic(HWND dialog, char letter) {
  const std::vector<HWND> controls = dialogs::ControlsInOrder(dialog);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    HWND control = controls[i];
    if (!Reachable(control) || Mnemonic(control) != letter) continue;
    const LRESULT code = CodeOf(control, nullptr);
    if (code & DLGC_STATIC) {
      if (HWND next = GetNextDlgTabItem(dialog, control, FALSE)) dialogs::FocusControl(dialog, next);
    } else if (code & DLGC_BUTTON) {
      dialogs::FocusControl(dialog, control);
      SendMessage(control, BM_CLICK, 0, 0);
    } else {
      dialogs::FocusControl(dialog, control);
    }
    return true;
  }
  return false;
}

// Returns false for a key the focused control claims through its dialog code, and IsDialogMessage
// then dispatches it. Enter and Escape are claimed only through DLGC_WANTALLKEYS.
bool HandleKey(HWND dialog, LPMSG message, HWND focus) {
  const LRESULT code = CodeOf(focus, message);
  if (code & DLGC_WANTALLKEYS) return false;
  switch (message->wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      // A negative key state means that Shift is down, which reverses the direction.
      if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0)) dialogs::FocusControl(dialog, next);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      MoveInGroup(dialog, focus, message->wParam == VK_LEFT || message->wParam == VK_UP);
      return true;
    case VK_RETURN:
      PressDefault(dialog, focus);
      return true;
    case VK_ESCAPE:
      Command(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

bool HandleCharacter(HWND dialog, LPMSG message, HWND focus) {
  const LRESULT code = CodeOf(focus, message);
  const WPARAM character = message->wParam;
  // What the key-down already did is not typed as well.
  if (character == '\t') return !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS));
  if (character == '\r' || character == 0x1B) return !(code & DLGC_WANTALLKEYS);
  // The bound comes first because std::isalnum is defined only for unsigned char values and EOF;
  // characters from 0x80 up are never mnemonics here.
  if (character >= 0x80 || !std::isalnum(static_cast<int>(character))) return false;
  const bool alt = message->message == WM_SYSCHAR;
  // A plain letter belongs to a control that takes characters, such as a text field; with Alt it
  // is tried as a mnemonic there too.
  if (!alt && (code & DLGC_WANTCHARS)) return false;
  return UseMnemonic(dialog, static_cast<char>(std::tolower(static_cast<int>(character))));
}

}  // namespace

// A null or unknown control starts the search at the first tab stop, or at the last when going
// back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return Step(dialogs::ControlsInOrder(dialog), control, previous != FALSE,
              [](HWND candidate) { return (StyleOf(candidate) & WS_TABSTOP) != 0; });
}

// A group runs from the nearest control with WS_GROUP, at or before this one, up to the next such
// control. With A and D marked among A, B, C, D, starting from B gives A to C, and C is followed
// by A. Unlike the tab search, an unknown control gives null.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> controls = dialogs::ControlsInOrder(dialog);
  const auto at = PlaceOf(controls, control);
  if (at == controls.end()) return nullptr;
  auto first = at;
  while (first != controls.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != controls.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  return Step(std::vector<HWND>(first, last), control, previous != FALSE, [](HWND) { return true; });
}

BOOL IsDialogMessage(HWND dialog, LPMSG message) {
  if (!message || !IsWindow(dialog) || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
    return FALSE;
  HWND focus = GetFocus();
  // A focus outside the dialog must not decide how its keys are treated.
  if (focus && !IsChild(dialog, focus)) focus = nullptr;
  bool handled = false;
  if (message->message == WM_KEYDOWN) handled = HandleKey(dialog, message, focus);
  if (message->message == WM_CHAR || message->message == WM_SYSCHAR)
    handled = HandleCharacter(dialog, message, focus);
  // What the dialog does not use is dispatched here, so TRUE means the message is finished either
  // way and the caller must not dispatch it again.
  if (!handled) DispatchMessage(message);
  return TRUE;
}
