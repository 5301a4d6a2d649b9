#include "CUserScript.h"

#include "DesktopWindow.h"

#include "wxpeer/KeyTranslation.h"
#include "win32/WindowBackend.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace uitest {

namespace {

wxRect ScreenRectOf(HWND window) {
  auto* widget = static_cast<wxWindow*>(GetWindowPeer(window));
  return widget ? widget->GetScreenRect() : wxRect();
}

}  // namespace

CUserScript::CUserScript(UINT seconds) : mSeconds(seconds) {
  Rewind();
  sCurrent = this;
  mDialogHook.Register();
  wxEvtHandler::AddFilter(this);
  AddMessageFilter(&CUserScript::WatchMessages, this);
}

CUserScript::~CUserScript() {
  KillTimer(nullptr, mWatchdog);
  // A modal loop run outside any other posts the quit of a script that gave up again as it ends:
  // the next loop of the thread would meet it.
  MSG quit;
  if (*mGaveUp)
    while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  RemoveMessageFilter(&CUserScript::WatchMessages, this);
  wxEvtHandler::RemoveFilter(this);
  mDialogHook.Unregister();
  if (sCurrent == this) sCurrent = nullptr;  // a script replacing this one was made before it ends
}

void CUserScript::Rewind() {
  if (mWatchdog) KillTimer(nullptr, mWatchdog);
  mWatchdog = SetTimer(nullptr, 0, mSeconds * 1000, &CUserScript::TimedOut);
}

void CUserScript::TimedOut(HWND, UINT, UINT_PTR, DWORD) {
  if (sCurrent) sCurrent->GiveUp();
  else PostQuitMessage(-99);
}

void CUserScript::WhenShown(const std::string& caption, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Shown, caption}, std::move(act)});
  // A window on the screen before its step was added does not show again.
  HWND shown = FindWindow(nullptr, caption.c_str());
  if (mSteps.size() == 1 && shown && IsWindowVisible(shown) && mShown.count(shown))
    Heard({SEvent::EKind::Shown, caption});
}

void CUserScript::WhenReleased(int virtualKey, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::KeyReleased, "", virtualKey}, std::move(act)});
}

void CUserScript::WhenPumped(HWND window, UINT message, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Pumped, "", static_cast<int>(message), window}, std::move(act)});
}

void CUserScript::WhenPainted(HWND window, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Painted, "", 0, window}, std::move(act)});
}

void CUserScript::WhenClicked(HWND control, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Clicked, "", 0, control}, std::move(act)});
}

void CUserScript::WhenDropped(HWND combo, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Dropped, "", 0, combo}, std::move(act)});
}

void CUserScript::WhenChosen(HWND combo, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Chosen, "", 0, combo}, std::move(act)});
}

void CUserScript::WhenDesktopDialogUp(std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::DesktopDialog}, std::move(act)});
}

void CUserScript::WhenChooserTakesReturn(std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::ChooserTakesReturn}, std::move(act)});
  LookAtTheChooser();
}

void CUserScript::TypeIntoTheChooser(const std::string& path, std::function<void(wxDialog&)> first) {
  WhenDesktopDialogUp([this, path, first = std::move(first)] {
    if (!mDesktopDialog) return;  // gone before the step ran
    if (first) first(*mDesktopDialog);
    const wxRect rect = DesktopWindowRect(std::string(mDesktopDialog->GetTitle().utf8_str()));
    if (!rect.IsEmpty()) PointAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    Type(path);
  });
  WhenChooserTakesReturn([this] { Press(WXK_RETURN); });
}

void CUserScript::LookAtTheChooser() {
  if (!mTyping && !mSteps.empty() && mSteps.front().when.kind == SEvent::EKind::ChooserTakesReturn && mChooserButton &&
      mChooserButton->Enabled())
    Heard({SEvent::EKind::ChooserTakesReturn});
}

int CUserScript::CDialogHook::Enter(wxDialog* dialog) {
  mScript.mDesktopDialog = dialog;
  mScript.mDesktopDialogOpening = true;
  mScript.mChooserButton = std::make_unique<wxtest::CChooserDefaultButton>(
      *dialog, [script = &mScript] { script->LookAtTheChooser(); });
  return wxID_NONE;
}

void CUserScript::CDialogHook::Exit(wxDialog* dialog) {
  if (mScript.mDesktopDialog == dialog) {
    mScript.mDesktopDialog = nullptr;
    mScript.mChooserButton.reset();
  }
  mScript.mDesktopDialogOpening = false;
}

// The desktop's dialog runs a loop of the toolkit's, which no quit of the core ends: it is
// cancelled, and its caller's loops end on the quit.
void CUserScript::GiveUp() {
  *mGaveUp = true;
  if (mDesktopDialog) CancelDesktopDialog(*mDesktopDialog);
  PostQuitMessage(-99);
}

void CUserScript::WhenSigned(const std::string& name, std::function<void()> act) {
  mSteps.push_back({{SEvent::EKind::Signalled, name}, std::move(act)});
}

void CUserScript::Sign(const std::string& name) { Heard({SEvent::EKind::Signalled, name}); }

// The step runs after the event is done with, from the toolkit's loop (a modal one included).
void CUserScript::Heard(const SEvent& event) {
  if (mSteps.empty() || *mGaveUp) return;
  const SEvent& awaited = mSteps.front().when;
  if (awaited.kind != event.kind || awaited.name != event.name || awaited.key != event.key ||
      awaited.window != event.window)
    return;
  std::function<void()> act = std::move(mSteps.front().act);
  mSteps.pop_front();
  Rewind();
  // The step may end what a loop of the core waits for: a message wakes the loop to look again.
  wxTheApp->CallAfter([this, act = std::move(act), gaveUp = mGaveUp] {
    if (*gaveUp) return;
    act();
    if (sCurrent == this) LookAtTheChooser();  // unless the script has ended
    PostMessage(nullptr, WM_NULL, 0, 0);
  });
}

int CUserScript::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  // The toolkit draws before it goes idle: the first idle of the dialog's loop finds it drawn.
  if (type == wxEVT_IDLE && mDesktopDialogOpening) {
    mDesktopDialogOpening = false;
    if (mSteps.empty() || mSteps.front().when.kind != SEvent::EKind::DesktopDialog) GiveUp();
    else Heard({SEvent::EKind::DesktopDialog});
    return Event_Skip;
  }
  const auto awaits = [&](SEvent::EKind kind) {
    return !mSteps.empty() && mSteps.front().when.kind == kind &&
           GetWindowPeer(mSteps.front().when.window) == event.GetEventObject();
  };
  if (type == wxEVT_BUTTON || type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON) {
    if (awaits(SEvent::EKind::Clicked)) Heard(mSteps.front().when);
    return Event_Skip;
  }
  if (type == wxEVT_COMBOBOX_DROPDOWN && awaits(SEvent::EKind::Dropped)) Heard(mSteps.front().when);
  if ((type == wxEVT_COMBOBOX || type == wxEVT_CHOICE) && awaits(SEvent::EKind::Chosen)) Heard(mSteps.front().when);
  if (type == wxEVT_COMBOBOX_DROPDOWN || type == wxEVT_COMBOBOX || type == wxEVT_CHOICE) return Event_Skip;
  if (type != wxEVT_PAINT) return Event_Skip;
  auto* painted = static_cast<wxWindow*>(event.GetEventObject());
  if (!mSteps.empty() && mSteps.front().when.kind == SEvent::EKind::Painted) {
    const HWND awaited = mSteps.front().when.window;
    for (wxWindow* widget = painted; widget; widget = widget->GetParent())
      if (widget == GetWindowPeer(awaited)) {
        Heard({SEvent::EKind::Painted, "", 0, awaited});
        break;
      }
  }
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(painted));
  if (!top) return Event_Skip;
  const std::string caption(top->GetTitle().utf8_str());
  // Each window counts once, by its handle: a dialog shown again is a window of its own.
  HWND window = FindWindow(nullptr, caption.c_str());
  if (window && mShown.insert(window).second) Heard({SEvent::EKind::Shown, caption});
  return Event_Skip;
}

BOOL CUserScript::WatchMessages(LPMSG message, void* script) {
  auto* self = static_cast<CUserScript*>(script);
  if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP)
    self->Heard({SEvent::EKind::KeyReleased, "", static_cast<int>(message->wParam)});
  self->Heard({SEvent::EKind::Pumped, "", static_cast<int>(message->message), message->hwnd});
  return FALSE;
}

void CUserScript::Click(HWND window) {
  const wxRect rect = ScreenRectOf(window);
  ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

void CUserScript::ClickAt(int x, int y) {
  mPointer.MoveTo(x, y);
  mSimulator.MouseClick();
}

void CUserScript::PointAt(int x, int y) { mPointer.MoveTo(x, y); }

void CUserScript::DoubleClickAt(int x, int y) {
  mPointer.MoveTo(x, y);
  mSimulator.MouseDblClick();
}

void CUserScript::PressAt(int x, int y) {
  mPointer.MoveTo(x, y);
  mSimulator.MouseDown();
}

void CUserScript::ReleaseAt(int x, int y) {
  mPointer.MoveTo(x, y);
  mSimulator.MouseUp();
}

// The toolkit handles each key as it is given: the chooser may enable its button at a part of
// the text, and a Return heard then would come in the middle of it.
void CUserScript::Type(const std::string& text) {
  mTyping = true;
  mSimulator.Text(text.c_str());
  mTyping = false;
  LookAtTheChooser();
}

void CUserScript::Press(int toolkitKey, int modifiers) { mSimulator.Char(toolkitKey, modifiers); }

void CUserScript::Hold(int toolkitKey) { mSimulator.KeyDown(toolkitKey); }

void CUserScript::LetGo(int toolkitKey) { mSimulator.KeyUp(toolkitKey); }

}  // namespace uitest
