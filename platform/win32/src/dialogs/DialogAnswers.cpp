// Headless answers of modal dialogs: the queued input, given to a dialog no backend shows.
#include <deque>
#include <mutex>

#include "DialogState.h"
#include "win32/Button.h"
#include "win32/ComboBox.h"
#include "win32/ListBox.h"
#include "win32/WindowBackend.h"

namespace {

// The lock guards both lists. It is not recursive, so no window message may be sent while it is
// held.
struct SAnswers {
  std::mutex lock;
  std::deque<SDialogAnswer> queue;
  std::vector<SDialogSeen> seen;
};

SAnswers& Answers() {
  // Never deleted, so it can still be used while other static objects are being destroyed at exit.
  static auto* answers = new SAnswers;
  return *answers;
}

// Removes the oldest answer; on an empty queue it returns false and leaves the target as it was.
bool TakeAnswer(SDialogAnswer* answer) {
  std::lock_guard guard(Answers().lock);
  if (Answers().queue.empty()) return false;
  *answer = std::move(Answers().queue.front());
  Answers().queue.pop_front();
  return true;
}

bool HasAnswer() {
  std::lock_guard guard(Answers().lock);
  return !Answers().queue.empty();
}

std::string TextOf(HWND window) {
  // One character more than the length makes room for the terminator, which the resize to the
  // copied length then cuts off.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Reads all texts before taking the lock, since reading them may run window procedures. Only
// visible direct children are noted.
void Record(HWND dialog) {
  SDialogSeen seen{TextOf(dialog), {}};
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
    if (IsWindowVisible(control)) seen.controls.emplace_back(GetDlgCtrlID(control), TextOf(control));
  std::lock_guard guard(Answers().lock);
  Answers().seen.push_back(std::move(seen));
}

bool IsClass(HWND window, const char* name) {
  char found[32] = "";
  GetClassName(window, found, sizeof found);
  return std::string(found) == name;
}

// Chooses the entry of a list or combo box and tells the dialog, as a click on it would.
void Choose(HWND control, const std::string& entry) {
  const bool combo = IsClass(control, WC_COMBOBOX);
  // Starting at -1 searches the list from its first entry, for the whole text.
  const LRESULT index = SendMessage(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(entry.c_str()));
  if (index < 0) return;
  SendMessage(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  const WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
  // Setting a selection by message does not notify the parent, so the command a user's click would
  // cause is sent by hand.
  SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// The dialog's control of that id, or else the first one inside the panels the dialog holds, as
// the user reaches those too.
HWND FindControl(HWND dialog, int id) {
  // The dialog's own controls win over one with the same id in a panel; hidden panels are not
  // searched.
  if (HWND control = GetDlgItem(dialog, id)) return control;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsClass(child, WC_DIALOG) && IsWindowVisible(child))
      if (HWND control = FindControl(child, id)) return control;
  return nullptr;
}

void Apply(HWND dialog, const SDialogAnswer& answer) {
  for (const SDialogAnswer::SStep& step : answer.steps) {
    HWND control = FindControl(dialog, step.control);
    // A step for a control that is absent, hidden or disabled is skipped, as a user could not
    // carry it out; the later steps still run.
    if (!control || !IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
    switch (step.action) {
      case SDialogAnswer::EAction::Type:
        SetWindowText(control, step.text.c_str());
        break;
      case SDialogAnswer::EAction::Check:
        // A click toggles the box, so it is sent only when the state differs from the wanted one.
        if ((SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) != step.checked) SendMessage(control, BM_CLICK, 0, 0);
        break;
      case SDialogAnswer::EAction::Choose:
        Choose(control, step.text);
        break;
    }
  }
  HWND button = GetDlgItem(dialog, answer.button);
  // An id without a button is still sent as a command. A button that is hidden or disabled is not
  // pressed, and the dialog stays open for the next answer.
  if (!button)
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED), 0);
  else if (IsWindowVisible(button) && IsWindowEnabled(button))
    SendMessage(button, BM_CLICK, 0, 0);
}

}  // namespace

namespace dialogs {

void AnswerHeadless(HWND dialog) {
  // A dialog with a window peer, or one met by an empty queue, is left to the normal modal loop.
  if (GetWindowPeer(dialog) || !HasAnswer()) return;
  Record(dialog);
  SDialogAnswer answer;
  while (IsWindow(dialog) && !Dialog(dialog).ended && TakeAnswer(&answer)) Apply(dialog, answer);
  // The answers ran out with the dialog still open; ending it keeps the modal loop from waiting
  // for input.
  if (IsWindow(dialog) && !Dialog(dialog).ended) EndDialog(dialog, -1);
}

}  // namespace dialogs

void QueueDialogAnswer(SDialogAnswer answer) {
  std::lock_guard guard(Answers().lock);
  Answers().queue.push_back(std::move(answer));
}

std::vector<SDialogSeen> TakeDialogsSeen() {
  std::lock_guard guard(Answers().lock);
  // Hands over the list and leaves an empty one, so each dialog is reported once.
  return std::exchange(Answers().seen, {});
}

void ClearModalDialogAnswers() {
  std::lock_guard guard(Answers().lock);
  Answers().queue.clear();
  Answers().seen.clear();
}
