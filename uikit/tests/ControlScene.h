#pragma once
// The toolkit's controls on the display: a top-level window of the class library that notes the
// commands its controls send, the loop run until a condition holds, real pointer and key input,
// and pictures of the window for the artefacts.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"

#include <wx/uiaction.h>

namespace uitest {

class CHostWindow : public CWnd {
 public:
  bool Create(int width, int height) {
    return CreateEx(0, nullptr, "Toolkit controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, width, height,
                    nullptr, nullptr) != FALSE;
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (!info && code != CN_UPDATE_COMMAND_UI) commands.emplace_back(id, code);
    return CWnd::OnCmdMsg(id, code, extra, info);
  }
  int Count(UINT id, int code) const {
    int count = 0;
    for (const auto& command : commands) count += command.first == id && command.second == code;
    return count;
  }
  std::vector<std::pair<UINT, int>> commands;
};

class ControlScene : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    mClock = Create(WS_POPUP, 0, 0, 1, 1);
  }
  void TearDown() override {
    if (host.GetSafeHwnd()) host.DestroyWindow();
    UiTest::TearDown();
  }
  // Runs the loop until `done` holds; false when 20 seconds go by first.
  bool Until(const std::function<bool()>& done) {
    if (done()) return true;
    SetTimer(mClock, wxtest::kWatchdog, 20000, nullptr);
    const bool ended = RunModalLoop(done);
    KillTimer(mClock, wxtest::kWatchdog);
    return ended && done();
  }
  // Until the top-level window is on the screen, laid out and drawn with what changed before.
  void Shown(const CWnd& top) { EXPECT_TRUE(UntilOnScreen(top.GetSafeHwnd())) << "the window was drawn"; }
  // Until the loop has handed one of `messages` (with `key`, unless it is 0) to a window, and the
  // window has handled it: the thread's pumps and the keys of native widgets as they are offered.
  bool UntilPumped(std::vector<UINT> messages, WPARAM key = 0) {
    SAwaited awaited{std::move(messages), key};
    AddMessageFilter(&Heard, &awaited);
    const bool heard = Until([&] { return awaited.heard; });
    RemoveMessageFilter(&Heard, &awaited);
    return heard;
  }
  // A point of a window's client area on the screen.
  static wxPoint At(const CWnd& window, int x, int y) {
    return Peer(window.GetSafeHwnd())->GetScreenPosition() + wxPoint(x, y);
  }
  // The screen's pixel at a point of the window, once it shows `expected` (or 20 s went by).
  COLORREF PixelOnceIs(const CWnd& window, int x, int y, COLORREF expected) {
    const wxPoint point = At(window, x, y);
    COLORREF seen = CLR_INVALID;
    Until([&] { return (seen = wxtest::ScreenPixel(point)) == expected; });
    return seen;
  }
  void Click(const CWnd& window, int x, int y) {
    simulator.MouseMove(At(window, x, y));
    simulator.MouseClick();
  }
  // The host's frame, with a pop-up of its own when there is one, as a picture in the artefacts.
  bool Picture(const std::string& name, HWND popup = nullptr) {
    Shown(host);
    wxRect area = ScreenRectOf(host.GetSafeHwnd());
    if (popup) area.Union(Peer(popup)->GetScreenRect());
    return wxtest::SaveScreenshot(area, name);
  }

  CHostWindow host;
  wxUIActionSimulator simulator;

 private:
  struct SAwaited {
    std::vector<UINT> messages;
    WPARAM key;
    bool heard = false;
  };
  static BOOL Heard(LPMSG message, void* context) {
    auto* awaited = static_cast<SAwaited*>(context);
    const auto& messages = awaited->messages;
    if (std::find(messages.begin(), messages.end(), message->message) != messages.end() &&
        (!awaited->key || message->wParam == awaited->key)) {
      awaited->heard = true;
      PostMessage(message->hwnd, WM_NULL, 0, 0);  // the loop looks again once it is handled
    }
    return FALSE;
  }

  HWND mClock = nullptr;
};

}  // namespace uitest
