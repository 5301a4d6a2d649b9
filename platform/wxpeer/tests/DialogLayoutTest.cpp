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

std::string ClassOf(HWND window) {
  char name[64];
  GetClassName(window, name, sizeof name);
  return name;
}

// Controls of one line, which the fit pass grows to their best height.
bool IsOneLine(HWND control) {
  const std::string name = ClassOf(control);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE));
  if (name == WC_BUTTON) return (style & BS_TYPEMASK) != BS_GROUPBOX && (style & BS_TYPEMASK) != BS_OWNERDRAW;
  if (name == WC_EDIT || name == WC_IPADDRESS) return !(style & ES_MULTILINE);
  return name == WC_COMBOBOX || name == TRACKBAR_CLASS || name == PROGRESS_CLASS ||
         (name == WC_STATIC && (style & SS_TYPEMASK) <= SS_RIGHT);
}

// Group boxes and drawn frames hold other controls.
bool IsContainer(HWND control) {
  const std::string name = ClassOf(control);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE));
  if (name == WC_BUTTON) return (style & BS_TYPEMASK) == BS_GROUPBOX;
  return name == WC_STATIC && (style & SS_TYPEMASK) == SS_ETCHEDFRAME;
}

// Where a control is on the screen at the toolkit's real size: its widget's, or the core's.
wxRect ScreenRectOf(HWND control) {
  if (auto* widget = static_cast<wxWindow*>(GetWindowPeer(control))) return widget->GetScreenRect();
  RECT rect;
  GetWindowRect(control, &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::string Describe(const wxRect& rect) {
  return "(" + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
         std::to_string(rect.height) + ")";
}

void SaveScreenshot(const wxRect& area, int id) {
  const char* scaled = std::getenv("LX_UI_SCALED");
  const std::string name = "dialog-" + std::to_string(id) + (scaled ? std::string("-") + scaled : "");
  EXPECT_TRUE(wxtest::SaveScreenshot(area, name)) << name;
}

class DialogTemplateTest : public wxtest::TemplateLayoutTest {};

TEST(DialogTemplates, TheToolkitsTemplatesAreRegistered) {
  const std::vector<int> ids = wxtest::DialogTemplateIds();
  for (int id : {uikit::kProgressDialogId, uikit::kPrompterDialogId, uikit::kExpandPanelDialogId})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST_P(DialogTemplateTest, NativeControlsAreWholeAndInsideTheirDialog) {
  const int id = GetParam();
  HWND host = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 700);
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCE(id), host, nullptr, 0);
  ASSERT_TRUE(dialog);
  RECT outer;
  GetWindowRect(dialog, &outer);
  const wxSize display = wxGetDisplaySize();
  if (outer.right - outer.left > display.x || outer.bottom - outer.top > display.y)
    GTEST_SKIP() << "the dialog is larger than the display at this scale (" << display.x << " x " << display.y << ")";
  ShowWindow(dialog, SW_SHOW);
  Settle(host);
  RECT client;
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  const wxRect area(origin.x, origin.y, client.right, client.bottom);
  std::vector<HWND> controls;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    const int controlId = GetDlgCtrlID(control);
    const wxRect placed = ScreenRectOf(control);
    EXPECT_TRUE(area.Contains(placed)) << controlId << " " << Describe(placed) << " lies inside the dialog "
                                       << Describe(area);
    // Neighbours keep a gap: none overlaps or touches another, whatever it holds.
    for (HWND other : controls)
      if (!IsContainer(control) && !IsContainer(other))
        EXPECT_FALSE(wxRect(placed).Inflate(1, 1).Intersects(ScreenRectOf(other)))
            << controlId << " " << Describe(placed) << " and " << GetDlgCtrlID(other) << " "
            << Describe(ScreenRectOf(other)) << " meet";
    controls.push_back(control);
    wxWindow* widget = Peer(control);
    if (widget && IsOneLine(control)) EXPECT_GE(widget->GetSize().y, widget->GetBestSize().y) << controlId << " " << ClassOf(control);
  }
  wxWindow* shown = (GetWindowLongPtr(dialog, GWL_STYLE) & WS_CHILD) ? Peer(dialog) : Peer(dialog)->GetParent();
  SaveScreenshot(shown->GetScreenRect(), id);
}

INSTANTIATE_TEST_SUITE_P(Registered, DialogTemplateTest, ::testing::ValuesIn(wxtest::DialogTemplateIds()));

// A user working a dialog, step by step: each time the dialog waits (its owner hears
// WM_ENTERIDLE), the next step runs once the dialog shows what the step before did.
struct SUserRun {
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
    run.focusAfterTab = GetDlgCtrlID(GetFocus());
    run.simulator->Char(WXK_ESCAPE);
  }
}

// The watchdog ends a dialog that no step could finish.
INT_PTR WatchedProcedure(HWND dialog, UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG) SetTimer(dialog, wxtest::kWatchdog, 20000, nullptr);
  if (message == WM_TIMER && wParam == wxtest::kWatchdog) EndDialog(dialog, wxtest::kTimedOut);
  return message == WM_INITDIALOG || message == WM_TIMER;
}

INT_PTR PrompterProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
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
  EXPECT_TRUE(IsWindowEnabled(owner));
}

void ProgressStep(HWND dialog) {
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
