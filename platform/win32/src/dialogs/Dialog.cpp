// Dialog windows: made from templates, the default processing, modal runs and their end.
#include <algorithm>
#include <utility>

#include "DialogState.h"
#include "win32/Button.h"
#include "win32/WindowBackend.h"

namespace {

using dialogs::Dialog;

// Adding half the divisor rounds to the nearest pixel: 7 horizontal units with a base of 6 give
// (42 + 2) / 4 = 11. A horizontal unit is a quarter of the base width, a vertical one an eighth of
// the base height.
int ToPixels(int units, LONG base, int per) { return (units * base + per / 2) / per; }

// The edges in pixels, each from its own units (as MapDialogRect maps them): controls that meet
// in units meet in pixels, and one that ends at the dialog's edge ends there in pixels too, where
// a vertical unit of a fraction of a pixel would round a top and a height up together.
RECT Pixels(const SIZE& base, int x, int y, int cx, int cy) {
  // With a base height of 13, a control at y 1 and 1 unit high gets the edges 2 and 3; rounding
  // its height separately would have put the bottom at 4.
  return {ToPixels(x, base.cx, 4), ToPixels(y, base.cy, 8), ToPixels(x + cx, base.cx, 4), ToPixels(y + cy, base.cy, 8)};
}

// Null until MakeDialog installs the procedure, so messages during creation get the default
// processing.
DLGPROC ProcedureOf(HWND dialog) {
  return reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
}

// Messages whose dialog procedure answer is the result itself, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  // The colour messages are numbered in a row, so the one range also covers list boxes, buttons,
  // the dialog itself and scroll bars. Their answer is a brush handle.
  return message == WM_INITDIALOG || message == WM_COMPAREITEM ||
         (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC);
}

// Records the new id, then moves the default look from the old button to the new one. Each control
// is asked for its dialog code first, since BM_SETSTYLE is meant for push buttons only. The id is
// kept even if no control has it, and DM_GETDEFID reports it all the same.
void SetDefault(HWND dialog, int id) {
  const int old = std::exchange(Dialog(dialog).defaultId, id);
  if (HWND previous = GetDlgItem(dialog, old); previous && old != id)
    if (SendMessage(previous, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
      SendMessage(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (HWND button = GetDlgItem(dialog, id))
    if (SendMessage(button, WM_GETDLGCODE, 0, 0) & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))
      SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  // With lParam set, wParam is the control itself; otherwise it is a direction, nonzero meaning
  // backwards from the focus.
  HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                       : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
  if (target) dialogs::FocusControl(dialog, target);
}

// Reached when the dialog procedure returns zero or none is installed.
LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:  // closing a dialog is its Cancel command
      // Sent rather than handled here, so the dialog procedure sees the same command as for a
      // click on Cancel. The handle is null if the dialog has no such button.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case DM_GETDEFID:
      // The id is in the low word, where PressDefault reads it; the high word says that there is
      // one.
      return MAKELRESULT(Dialog(dialog).defaultId, DC_HASDEFID);
    case DM_SETDEFID:
      SetDefault(dialog, static_cast<int>(wParam));
      return TRUE;
    case WM_SETFOCUS: {
      HWND last = Dialog(dialog).lastFocus;
      // The remembered control may have been destroyed or moved to another parent since; then the
      // first tab stop takes the focus.
      HWND target = IsWindow(last) && IsChild(dialog, last) ? last : GetNextDlgTabItem(dialog, nullptr, FALSE);
      // Plain SetFocus, not FocusControl, so that coming back to the dialog does not select the
      // whole text of a field again.
      if (target) SetFocus(target);
      return 0;
    }
    case WM_NEXTDLGCTL:
      NextControl(dialog, wParam, lParam);
      return 0;
    case WM_GETDLGCODE:
      return 0;
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// Grows controls the backend wants taller to their best height, centred on their row but kept
// inside the dialog.
void FitControls(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  for (HWND control : dialogs::ControlsInOrder(dialog)) {
    // ControlsInOrder also lists the controls inside panels. Those are skipped, as the positions
    // below are in this dialog's client coordinates.
    if (GetParent(control) != dialog) continue;
    RECT rect;
    GetWindowRect(control, &rect);
    const int height = rect.bottom - rect.top;
    const int best = GetWindowBackend().BestHeight(control);
    if (best <= height) continue;
    POINT origin{rect.left, rect.top};
    // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in its
    // parent's.
    ScreenToClient(dialog, &origin);
    // A control at 50, 12 high with a best height of 20, moves up by 4 to 46. In a client area 62
    // high it is held at 42 so that it ends at the edge. The outer maximum wins for a control
    // taller than the dialog, which then starts at 0.
    const LONG top = std::max<LONG>(0, std::min<LONG>(origin.y - (best - height) / 2, client.bottom - best));
    SetWindowPos(control, nullptr, origin.x, top, rect.right - rect.left, best, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

RECT DialogRect(const SDialogTemplate& t, const SIZE& base, HWND parent) {
  RECT rect = Pixels(base, t.x, t.y, t.cx, t.cy);
  // The template's size is that of the client area; the frame and caption are added around it.
  AdjustWindowRectEx(&rect, t.style, FALSE, t.exStyle);
  // A child's coordinates are relative to its parent's client area already.
  if (t.style & WS_CHILD) return rect;
  // A pop-up is placed in its owner's client coordinates, or centred on it.
  POINT origin{0, 0};
  RECT owner{};
  if (parent && GetClientRect(parent, &owner)) {
    ClientToScreen(parent, &origin);
    // Subtracting the left edge matters because the frame has moved it off the template's
    // position: in an owner 400 wide, a rectangle from -3 to 203 shifts by 97 + 3 = 100 and lies
    // at 97 to 303. Without an owner the style has no effect and the coordinates count from the
    // screen's origin.
    if (t.style & DS_CENTER)
      OffsetRect(&rect, (owner.right - (rect.right - rect.left)) / 2 - rect.left,
                 (owner.bottom - (rect.bottom - rect.top)) / 2 - rect.top);
  }
  OffsetRect(&rect, origin.x, origin.y);
  return rect;
}

bool CreateControls(HWND dialog, const SDialogTemplate& t, HINSTANCE module, const SIZE& base) {
  for (const SDialogItem& item : t.items) {
    const RECT rect = Pixels(base, item.x, item.y, item.cx, item.cy);
    HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text,
                                  item.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<LONG_PTR>(item.id)), module, nullptr);
    // The controls made so far are left to MakeDialog, which destroys them with the dialog.
    if (!control) return false;
    // The low style bits mean something else in other classes, so the control must also report
    // itself as a default push button. If several do, the last one counts.
    if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
        (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      Dialog(dialog).defaultId = item.id;
  }
  return true;
}

// Builds the window hidden, fills and fits it, and only then installs the procedure and sends
// WM_INITDIALOG. Returns null, leaving no window behind, when the template is null or creation
// fails, and also null if the procedure destroys the dialog as it starts.
HWND MakeDialog(HINSTANCE module, const SDialogTemplate* t, HWND parent, DLGPROC procedure,
                LPARAM initParam, bool show) {
  if (!t) return nullptr;
  const SIZE base = GetWindowBackend().DialogBaseUnits(t->fontFace, t->pointSize);
  const RECT rect = DialogRect(*t, base, parent);
  // The extended style makes Collect look inside this dialog when it serves as a panel of another
  // one.
  const DWORD exStyle = t->exStyle | ((t->style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
  // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and are
  // initialised.
  HWND dialog = CreateWindowEx(exStyle, WC_DIALOG, t->caption, t->style & ~WS_VISIBLE, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, module, nullptr);
  if (!dialog) return nullptr;
  // Stored before the procedure runs, which may call MapDialogRect while it initialises.
  Dialog(dialog).baseUnits = base;
  if (!CreateControls(dialog, *t, module, base)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  FitControls(dialog);
  // Installed after the controls are made, so the procedure is not called for their creation and
  // finds them all present at WM_INITDIALOG.
  SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT focus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  if (!IsWindow(dialog)) return nullptr;
  // The initialisation may have hidden or disabled controls: the first one reachable now.
  if (focus) first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (focus && first) dialogs::FocusControl(dialog, first);
  // A dialog that called EndDialog while initialising is not shown.
  if (show && (t->style & WS_VISIBLE) && !Dialog(dialog).ended) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

const SDialogTemplate* FindTemplate(HINSTANCE module, LPCSTR name) {
  return static_cast<const SDialogTemplate*>(
      LockResource(LoadResource(module, FindResourceA(module, name, MAKEINTRESOURCE(RT_DIALOG)))));
}

// A modal dialog has to disable the whole top-level window, though callers may pass a child inside
// it. Null stays null.
HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

// The data is the address of the caller's handle variable, not the handle. It is null until
// MakeDialog returns, and messages pass untouched until then. The filter must be removed before
// that variable goes out of scope.
BOOL ModalFilter(LPMSG message, void* dialog) {
  HWND made = *static_cast<HWND*>(dialog);
  return made ? IsDialogMessage(made, message) : FALSE;
}

}  // namespace

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DLGPROC procedure = ProcedureOf(dialog)) {
    // Cleared for each message, so a procedure that returns TRUE without setting a result answers
    // 0, not a value left from an earlier message.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = procedure(dialog, message, wParam, lParam);
    // WM_INITDIALOG: TRUE asks for the default focus, FALSE says the procedure set it.
    if (!IsWindow(dialog) || message == WM_INITDIALOG) return handled;
    if (handled) return AnswersDirectly(message) ? handled : GetWindowLongPtr(dialog, DWLP_MSGRESULT);
  }
  // With no procedure to place the focus, TRUE makes MakeDialog give it to the first tab stop.
  if (message == WM_INITDIALOG) return TRUE;
  return DefaultProcessing(dialog, message, wParam, lParam);
}

HWND CreateDialogIndirectParamA(HINSTANCE module, const SDialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM initParam) {
  return MakeDialog(module, dialogTemplate, parent, procedure, initParam, true);
}

HWND CreateDialogParamA(HINSTANCE module, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM initParam) {
  return CreateDialogIndirectParamA(module, FindTemplate(module, name), parent, procedure, initParam);
}

// Runs a dialog until EndDialog marks it or its window is gone, and returns the recorded result.
// The result stays -1 if the dialog could not be made or went away without one.
INT_PTR DialogBoxIndirectParamA(HINSTANCE module, const SDialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM initParam) {
  HWND owner = TopLevelOf(parent);
  // The dialog manager's filter goes in first, so that filters the dialog adds as it starts
  // (a class library's pre-translation) run before it.
  HWND dialog = nullptr;
  AddMessageFilter(&ModalFilter, &dialog);
  dialog = MakeDialog(module, dialogTemplate, owner, procedure, initParam, false);
  if (!dialog) {
    RemoveMessageFilter(&ModalFilter, &dialog);
    return -1;
  }
  // Only an owner that was enabled is disabled and later enabled again; one that an outer modal
  // dialog has disabled stays so.
  const bool disabled = owner && IsWindowEnabled(owner);
  if (disabled) EnableWindow(owner, FALSE);
  // EndDialog may already have run during WM_INITDIALOG; then the dialog is neither shown nor
  // answered, and the loop's condition holds from the start.
  if (!Dialog(dialog).ended) ShowWindow(dialog, SW_SHOW);
  if (!Dialog(dialog).ended) dialogs::AnswerHeadless(dialog);
  const StModalIdle idle(owner, MSGF_DIALOGBOX, dialog, [dialog] { return IsWindow(dialog) && IsWindowVisible(dialog); });
  const bool ended = RunModalLoop([dialog] { return !IsWindow(dialog) || Dialog(dialog).ended; });
  RemoveMessageFilter(&ModalFilter, &dialog);
  INT_PTR result = -1;
  // The result is read while the window still exists, as it is kept in the window's state.
  if (ended && IsWindow(dialog)) IsDialogEnded(dialog, &result);
  if (disabled) EnableWindow(owner, TRUE);  // before the dialog goes, so the owner takes the focus
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

INT_PTR DialogBoxParamA(HINSTANCE module, LPCSTR name, HWND parent, DLGPROC procedure, LPARAM initParam) {
  const SDialogTemplate* found = FindTemplate(module, name);
  return found ? DialogBoxIndirectParamA(module, found, parent, procedure, initParam) : -1;
}

// Marks and hides the dialog but does not destroy it, so a procedure can call it in the middle of
// a message; the modal run destroys the window after its loop. A second call replaces the result.
// Windows without dialog state are refused.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsWindow(dialog) || !dynamic_cast<dialogs::SDialogState*>(wincore::GetControlState(dialog)))
    return FALSE;
  Dialog(dialog).ended = true;
  Dialog(dialog).result = result;
  ShowWindow(dialog, SW_HIDE);
  wincore::WakeThread(GetWindowThreadProcessId(dialog, nullptr));  // the modal loop looks again
  return TRUE;
}

// Leaves the result untouched when the dialog has not ended, which lets the modal run keep its
// preset -1.
bool IsDialogEnded(HWND dialog, INT_PTR* result) {
  auto* state = dynamic_cast<dialogs::SDialogState*>(wincore::GetControlState(dialog));
  if (!state || !state->ended) return false;
  if (result) *result = state->result;
  return true;
}

// Converts in place with the base units of the dialog's own font, stored when it was made.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  auto* state = dynamic_cast<dialogs::SDialogState*>(wincore::GetControlState(dialog));
  if (!state || !rect) return FALSE;
  *rect = RECT{ToPixels(rect->left, state->baseUnits.cx, 4), ToPixels(rect->top, state->baseUnits.cy, 8),
               ToPixels(rect->right, state->baseUnits.cx, 4), ToPixels(rect->bottom, state->baseUnits.cy, 8)};
  return TRUE;
}

// The width is in the low word and the height in the high word, for this one font. Dialogs with
// another font have other units, which MapDialogRect uses.
LONG GetDialogBaseUnits() {
  const SIZE base = GetWindowBackend().DialogBaseUnits("MS Sans Serif", 8);
  return static_cast<LONG>(MAKELRESULT(base.cx, base.cy));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}
