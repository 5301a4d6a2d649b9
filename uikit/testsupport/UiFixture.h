#pragma once
// The toolkit's windows on the display: an open backend, the program's main frame (the owner of
// dialogs and the window of the timers), the user's script, and the windows' widgets read back.
#include <functional>
#include <memory>
#include <string>

#include "CUserScript.h"
#include "DesktopWindow.h"
#include "Screen.h"
#include "WxTest.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinThread.h"

#include <wx/dnd.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace uitest {

class UiTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    wxtest::WxTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Lustrex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 760, 600}));
    mThread.m_pMainWnd = frame;
    mScript = std::make_unique<CUserScript>();
  }
  void TearDown() override {
    if (mScript) {
      EXPECT_FALSE(mScript->TimedOut()) << "a step waited for what never came";
    }
    mScript.reset();
    if (mThread.m_pMainWnd) mThread.m_pMainWnd->DestroyWindow();
    wxtest::WxTest::TearDown();
  }

  static HWND Window(const char* caption) { return FindWindow(nullptr, caption); }
  static HWND Item(const char* caption, int id) { return ::GetDlgItem(Window(caption), id); }
  // The widget's own text, as the user reads it.
  static std::string Shown(HWND control) {
    wxWindow* widget = Peer(control);
    return widget ? std::string(widget->GetLabel().utf8_str()) : std::string();
  }
  static bool Visible(HWND control) {
    wxWindow* widget = Peer(control);
    return widget && widget->IsShownOnScreen();
  }
  // The top-level window's frame as it shows on the screen.
  static wxRect ScreenRectOf(HWND window) {
    wxWindow* widget = Peer(window);
    if (!widget) return {};
    while (widget->GetParent() && !widget->IsTopLevel()) widget = widget->GetParent();
    return widget->GetScreenRect();
  }
  static void Screenshot(HWND window, const std::string& name) {
    EXPECT_TRUE(wxtest::SaveScreenshot(ScreenRectOf(window), name)) << name;
  }
  // Handles the windows' messages until `done` holds or the script's watchdog ends the wait.
  bool WaitFor(const std::function<bool()>& done) {
    RunModalLoop([&] { return done() || mScript->TimedOut(); });
    return done();
  }
  // What the desktop hands the window (or the child that takes drops) when the user drops the file on it.
  static void DropFile(HWND window, const std::string& path) {
    wxWindow* widget = Peer(window);
    ASSERT_TRUE(widget);
    wxDropTarget* target = widget->GetDropTarget();
    for (wxWindow* child : widget->GetChildren())
      if (!target) target = child->GetDropTarget();
    ASSERT_TRUE(target) << "the window takes dropped files";
    wxArrayString names;
    names.Add(wxString::FromUTF8(path));
    static_cast<wxFileDropTarget*>(target)->OnDropFiles(10, 10, names);
  }

  // When the desktop's message box comes: its text read into `text`, a picture of it, and the box
  // closed with Enter. The toolkit keeps no geometry for the desktop's own box: the X server has
  // it, under the box's title.
  void AnswerTheMessage(std::string& text, const char* shot) {
    mScript->WhenDesktopDialogUp([&text, shot, this] {
      auto* box = dynamic_cast<wxMessageDialog*>(mScript->DesktopDialog());
      ASSERT_TRUE(box);
      text = box->GetMessage().utf8_str();
      const wxRect rect = DesktopWindowRect(std::string(box->GetTitle().utf8_str()));
      ASSERT_FALSE(rect.IsEmpty()) << "the box is on the screen";
      EXPECT_TRUE(wxtest::SaveScreenshot(rect, shot));
      mScript->PointAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
      mScript->Press(WXK_RETURN);
    });
  }

  CWinThread mThread;
  std::unique_ptr<CUserScript> mScript;
};

}  // namespace uitest
