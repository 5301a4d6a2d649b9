#pragma once
// A user working the program's windows with the real pointer and keyboard (the toolkit's input
// simulator). Each step runs once the windows have answered what came before it: a window shown
// (its first paint on the screen), a key's release reaching the program, or a sign the test
// gives from a window's own handler; never on a clock. A script whose next step does not come in
// time cancels a dialog of the desktop's that is open and ends the loops with a quit, so a stuck
// test fails rather than hangs; the quit goes with the script.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include "CChooserDefaultButton.h"
#include "CPointer.h"

#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

namespace uitest {

// What a step waits for.
struct SEvent {
  enum class EKind { Shown, KeyReleased, Signalled, Pumped, Painted, Clicked, Dropped, Chosen, DesktopDialog, ChooserTakesReturn };
  EKind kind;
  std::string name = {};  // the caption of the window shown, or the sign
  int key = 0;       // the virtual key released, or the message pumped
  HWND window = nullptr;  // the window of the message pumped, the window painted, the control clicked or dropped
};

class CUserScript : public wxEventFilter {
 public:
  // The script gives up once `seconds` pass with no step heard: from its start, and from each
  // step on. A script of many steps may run far longer on a loaded machine, for as long as each
  // step comes.
  explicit CUserScript(UINT seconds = 60);
  ~CUserScript() override;
  CUserScript(const CUserScript&) = delete;
  CUserScript& operator=(const CUserScript&) = delete;

  // When the top-level window of that caption first shows on the screen.
  void WhenShown(const std::string& caption, std::function<void()> act);
  // When the key's release (a virtual key) reaches a window of the program.
  void WhenReleased(int virtualKey, std::function<void()> act);
  // When a message of the window's own (posted, a timer's, the pointer's) has been taken by a pump.
  void WhenPumped(HWND window, UINT message, std::function<void()> act);
  // When the window, or a window inside it, next draws on the screen: what changed before the
  // step shows, and the widgets are where the toolkit has laid them out.
  void WhenPainted(HWND window, std::function<void()> act);
  // When a native button, check box or radio button has told the program of its click (native
  // controls take the pointer themselves: no pointer message of theirs is pumped).
  void WhenClicked(HWND control, std::function<void()> act);
  // When a native combo box's list has dropped (DroppedRowRect finds its rows), and when the
  // combo box has told the program of an entry chosen in it.
  void WhenDropped(HWND combo, std::function<void()> act);
  void WhenChosen(HWND combo, std::function<void()> act);
  // When a dialog of the desktop's own (a file or folder chooser) is up: it was shown and the
  // loop it runs has gone idle, so it has drawn. DesktopDialog() is that dialog.
  void WhenDesktopDialogUp(std::function<void()> act);
  wxDialog* DesktopDialog() const { return mDesktopDialog; }
  // When Return in the desktop's chooser would press its default button (Save, Open): at once
  // if it would now, else when the chooser enables the button. Typed into an empty name field,
  // the chooser enables it only a moment after the last key, and lets a Return before go by.
  void WhenChooserTakesReturn(std::function<void()> act);
  // The user's answer to the desktop's chooser as it comes up: `first` (it may look and give
  // input), the pointer on the chooser (without a window manager the keyboard goes where the
  // pointer is), `path` typed into its focused field, and Return once the chooser takes it.
  void TypeIntoTheChooser(const std::string& path, std::function<void(wxDialog&)> first = {});
  // When the test signs `name` (Sign).
  void WhenSigned(const std::string& name, std::function<void()> act);
  // A sign from the windows' handlers.
  void Sign(const std::string& name);
  bool Finished() const { return mSteps.empty(); }
  // The watchdog ended the loops (a step waited for what never came), or a dialog of the
  // desktop came up that no step waited for.
  bool TimedOut() const { return *mGaveUp; }

  // Input as the user gives it: the pointer moved through XTest (CPointer), the buttons and keys
  // through the toolkit's simulator.
  // A click in the middle of a window's widget, or at a point of the screen.
  void Click(HWND window);
  void ClickAt(int x, int y);
  // The pointer moved there: where the desktop has no window manager, keys go to the window under it.
  void PointAt(int x, int y);
  void DoubleClickAt(int x, int y);
  // The left button pressed at a point, and let go at another: with PointAt between, a drag.
  void PressAt(int x, int y);
  void ReleaseAt(int x, int y);
  void Type(const std::string& text);
  // A toolkit key code, with toolkit modifiers (wxMOD_SHIFT ...).
  void Press(int toolkitKey, int modifiers = wxMOD_NONE);
  // A key held down until LetGo, as a modifier is held over other keys and clicks: the windows
  // find it down whenever they look.
  void Hold(int toolkitKey);
  void LetGo(int toolkitKey);

  int FilterEvent(wxEvent& event) override;

 private:
  struct SStep {
    SEvent when;
    std::function<void()> act;
  };
  void Heard(const SEvent& event);
  // Fails the script and ends the loops, the desktop's dialog open among them. No step runs after
  // (what it holds may have gone with the wait that gave up), though what it awaited comes.
  void GiveUp();
  // A step awaiting a chooser that takes Return is heard if it comes first and the chooser does.
  void LookAtTheChooser();
  // The watchdog's time starts again.
  void Rewind();
  static BOOL WatchMessages(LPMSG message, void* script);
  static void TimedOut(HWND, UINT, UINT_PTR, DWORD);

  // Hears the desktop's dialogs as they start (they are not windows of the core).
  class CDialogHook : public wxModalDialogHook {
   public:
    explicit CDialogHook(CUserScript& script) : mScript(script) {}
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

   private:
    CUserScript& mScript;
  };

  std::deque<SStep> mSteps;
  CDialogHook mDialogHook{*this};
  wxDialog* mDesktopDialog = nullptr;
  bool mDesktopDialogOpening = false;
  std::unique_ptr<wxtest::CChooserDefaultButton> mChooserButton;  // the open chooser's
  bool mTyping = false;
  std::set<HWND> mShown;  // the top-level windows painted
  wxUIActionSimulator mSimulator;
  CPointer mPointer;
  UINT mSeconds;
  UINT_PTR mWatchdog = 0;
  // Set once the script has given up; shared with the steps on their way to run, so that they
  // do not.
  std::shared_ptr<bool> mGaveUp = std::make_shared<bool>(false);
  static inline CUserScript* sCurrent = nullptr;
};

}  // namespace uitest
