/*
 * Checks the layout of the registered dialog templates, then works two of the toolkit's dialogs
 * with simulated mouse and keyboard input. RunDialog shares the caller's SUserRun through gRun for
 * as long as the modal call lasts. Each WM_ENTERIDLE reaching the owner calls a step function,
 * which sends the next input only when the dialog shows the effect of the previous one. The dialog
 * procedure ends the dialog, and its result travels back through RunDialog to the test.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TemplateLayout.h"
#include "uikit/ResourceIds.h"

#include <wx/gdicmn.h>
#include <wx/uiaction.h>

namespace {

using DialogLayoutTest = wxtest::PinnedLookTest;

class DialogTemplateTest : public wxtest::TemplateLayoutTest {};

// The parameterised tests below cover just the ids that are registered, so a template missing from
// the registry would drop out of them unnoticed; this test makes that a failure.
TEST(DialogTemplates, TheToolkitsTemplatesAreRegistered) {
  const std::vector<int> ids = wxtest::DialogTemplateIds();
  for (int id : {uikit::kProgressDialogId, uikit::kPrompterDialogId, uikit::kExpandPanelDialogId})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST_P(DialogTemplateTest, NativeControlsAreWholeAndInsideTheirDialog) { CheckLayout(EOverlap::kClear); }

INSTANTIATE_TEST_SUITE_P(Registered, DialogTemplateTest, ::testing::ValuesIn(wxtest::DialogTemplateIds()));

// A user working a dialog, step by step: each time the dialog waits (its owner hears
// WM_ENTERIDLE), the next step runs once the dialog shows what the step before did.
struct SUserRun {
  // Points to a local of RunDialog, so it is usable only while the dialog runs.
  wxUIActionSimulator* simulator = nullptr;
  int step = 0;
  std::string typed;
  int focusAfterTab = 0;
};
SUserRun* gRun = nullptr;

void ClickOn(HWND window) {
  const wxRect rect = static_cast<wxWindow*>(GetWindowPeer(window))->GetScreenRect();
  gRun->simulator->MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
  gRun->simulator->MouseClick();
}

bool OnScreen(HWND window) {
  // A window without a peer counts as not on screen, so the step waits for a later idle message.
  const auto* peer = static_cast<wxWindow*>(GetWindowPeer(window));
  return peer && peer->IsShownOnScreen();
}

std::string TextOf(HWND dialog, int id) {
  char text[32] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Click into the field, type, Tab on, Esc: each once the one before has shown.
void PrompterStep(HWND dialog) {
  // Each branch advances the step before sending input, because the dialog can go idle again
  // before that input arrives. With step 1 and the focus not yet in the field, for example,
  // nothing matches and the click is not repeated.
  SUserRun& run = *gRun;
  HWND field = GetDlgItem(dialog, 10037);
  if (run.step == 0 && OnScreen(field)) {
    run.step = 1;
    ClickOn(field);
  } else if (run.step == 1 && GetFocus() == field) {
    run.step = 2;
    run.simulator->Text("abc");
  } else if (run.step == 2 && TextOf(dialog, 10037) == "abc") {
    run.step = 3;
    run.simulator->Char(WXK_TAB);
  } else if (run.step == 3 && GetFocus() != field) {
    run.step = 4;
    // Read before Esc is typed, since Esc ends the dialog and the focus moves away.
    run.focusAfterTab = GetDlgCtrlID(GetFocus());
    run.simulator->Char(WXK_ESCAPE);
  }
}

// The watchdog ends a dialog that no step could finish.
INT_PTR WatchedProcedure(HWND dialog, UINT message, WPARAM wParam) {
  // After 20 seconds the dialog ends with kTimedOut, so a stuck step shows up as a wrong result
  // instead of a hang.
  if (message == WM_INITDIALOG) SetTimer(dialog, wxtest::kWatchdog, 20000, nullptr);
  if (message == WM_TIMER && wParam == wxtest::kWatchdog) EndDialog(dialog, wxtest::kTimedOut);
  return message == WM_INITDIALOG || message == WM_TIMER;
}

INT_PTR PrompterProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
    // The field is read while the dialog still exists; the command id becomes the result, which
    // tells Esc from OK.
    gRun->typed = TextOf(dialog, 10037);
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return WatchedProcedure(dialog, message, wParam);
}

using Handlers = std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>>;

// Runs the toolkit's dialog `id` modally over an owner, worked by `step` each time it waits.
INT_PTR RunDialog(wxtest::WxTest& test, Handlers& handlers, int id, DLGPROC procedure, void (*step)(HWND), SUserRun& run,
                  HWND* owner) {
  *owner = test.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 500, 400);
  // Captures the step by value, as the handler stays in the map after this function returns.
  handlers[WM_ENTERIDLE] = [step](HWND, WPARAM kind, LPARAM dialog) -> LRESULT {
    if (kind == MSGF_DIALOGBOX) step(reinterpret_cast<HWND>(dialog));
    return 0;
  };
  wxUIActionSimulator simulator;
  run.simulator = &simulator;
  gRun = &run;
  const INT_PTR result = DialogBoxParamA(nullptr, MAKEINTRESOURCE(id), *owner, procedure, 0);
  gRun = nullptr;
  return result;
}

TEST_F(DialogLayoutTest, ThePrompterIsDrivenByClickTypeAndTabAndEndedWithEsc) {
  SUserRun run;
  HWND owner = nullptr;
  EXPECT_EQ(RunDialog(*this, handlers, uikit::kPrompterDialogId, &PrompterProcedure, &PrompterStep, run, &owner), IDCANCEL);
  EXPECT_EQ(run.typed, "abc");
  EXPECT_EQ(run.focusAfterTab, IDOK) << "Tab goes on from the field to the first button";
  // A modal dialog disables its owner while it runs, so this checks that ending it enabled the
  // owner again.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

void ProgressStep(HWND dialog) {
  // Idle messages keep coming, so the step count limits this to one click, made once the button is
  // visible.
  if (gRun->step > 0 || !OnScreen(GetDlgItem(dialog, IDCANCEL))) return;
  gRun->step = 1;
  ClickOn(GetDlgItem(dialog, IDCANCEL));
}

INT_PTR ProgressProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) SendDlgItemMessage(dialog, 10080, PBM_SETPOS, 60, 0);
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return WatchedProcedure(dialog, message, wParam);
}

TEST_F(DialogLayoutTest, TheProgressDialogsCancelButtonIsClicked) {
  SUserRun run;
  HWND owner = nullptr;
  EXPECT_EQ(RunDialog(*this, handlers, uikit::kProgressDialogId, &ProgressProcedure, &ProgressStep, run, &owner), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
