/*
 * Checks who owns a menu bar and what a popup menu reports. Windows come from the probe, which
 * records the messages they receive, and a backend that collects window handles shows when a bar
 * change is announced. No user is involved: a popup's answer is queued before TrackPopupMenu runs,
 * and the resulting command is read from the recorded messages after pumping the queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProbeWindow.h"
#include "win32/CommonControls.h"
#include "win32/Menu.h"
#include "win32/WindowBackend.h"

namespace {

constexpr UINT kOpen = 57601;
constexpr UINT kSave = 57603;

// Hears which windows' menu bars changed.
class CMenuBarBackend : public CWindowBackend {
 public:
  void MenuBarChanged(HWND window) override { changed.push_back(window); }
  std::vector<HWND> changed;
};

class MenuTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A backend set by a test is a local of its body and already gone here, so it is taken out
    // before destroying windows could call it.
    SetWindowBackend(nullptr);
    probe.ForgetHandlers();
    for (HWND window : windows) DestroyWindow(window);
    DispatchPendingMessages();
  }
  HWND Top() {
    windows.push_back(probe.Create("frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200));
    return windows.back();
  }
  static HMENU FilePopup() {
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, kOpen, "Open Conversion List...");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, kSave, "Save Conversion List...");
    return popup;
  }
  std::vector<UINT> Commands() {
    // The chosen command is posted, not sent, so it reaches the probe only once the queue has been
    // pumped.
    DispatchPendingMessages();
    std::vector<UINT> ids;
    for (const SReceived& r : probe.Received({WM_COMMAND})) ids.push_back(LOWORD(r.wParam));
    return ids;
  }

  CProbeClass probe;
  std::vector<HWND> windows;
};

TEST_F(MenuTest, ATopLevelWindowKeepsItsMenuBarAndDestroysItWithItself) {
  CMenuBarBackend backend;
  SetWindowBackend(&backend);
  HWND frame = Top();
  HWND child = probe.Create("child", WS_CHILD, 0, 0, 10, 10, frame, 3);
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FilePopup()), "&File");

  EXPECT_FALSE(SetMenu(child, bar)) << "a child's menu is its id";
  EXPECT_FALSE(SetMenu(frame, reinterpret_cast<HMENU>(0x1234))) << "not a menu";
  ASSERT_TRUE(SetMenu(frame, bar));
  EXPECT_EQ(GetMenu(frame), bar);
  EXPECT_EQ(GetMenu(child), nullptr);
  EXPECT_TRUE(DrawMenuBar(frame));
  EXPECT_FALSE(DrawMenuBar(child));
  // One entry comes from SetMenu and one from DrawMenuBar; the refused calls and the child add
  // none.
  EXPECT_EQ(backend.changed, (std::vector<HWND>{frame, frame}));

  HMENU other = CreateMenu();
  ASSERT_TRUE(SetMenu(frame, other));
  EXPECT_TRUE(IsMenu(bar)) << "the menu it replaced is the caller's";
  // The popup's handle is fetched while the bar still exists, to show that destroying a menu takes
  // its submenus along.
  HMENU popup = GetSubMenu(bar, 0);
  DestroyMenu(bar);
  EXPECT_FALSE(IsMenu(popup));

  // Taken off the list so that TearDown does not destroy the same window again.
  std::erase(windows, frame);
  DestroyWindow(frame);
  EXPECT_FALSE(IsMenu(other)) << "the window's menu goes with it";
}

TEST_F(MenuTest, AMenuGivenAtCreationIsTheMenuBar) {
  HMENU bar = CreateMenu();
  HWND frame = CreateWindowEx(0, CProbeClass::kName, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, bar, nullptr, nullptr);
  ASSERT_TRUE(frame);
  EXPECT_EQ(GetMenu(frame), bar);
  DestroyWindow(frame);
  EXPECT_FALSE(IsMenu(bar));
}

TEST_F(MenuTest, APopupMenuSendsTheChosenCommandOrReturnsIt) {
  HWND frame = Top();
  HMENU popup = FilePopup();
  struct SCase {
    UINT flags;
    UINT answer;  // queued; 0 dismisses
    BOOL result;
    std::vector<UINT> commands;
    bool initialised;
  };
  // With TPM_RETURNCMD the result is the chosen id, or 0 when dismissed, and no command is posted.
  // Without it the result is TRUE even for a dismissed menu, so only WM_COMMAND tells the two
  // apart. TPM_NONOTIFY drops both the command and WM_INITMENUPOPUP.
  const SCase cases[] = {
      {TPM_RIGHTBUTTON, kSave, TRUE, {kSave}, true},
      {TPM_RIGHTBUTTON, 0, TRUE, {}, true},
      {TPM_RETURNCMD, kOpen, static_cast<BOOL>(kOpen), {}, true},
      {TPM_RETURNCMD, 0, 0, {}, true},
      {TPM_NONOTIFY, kOpen, TRUE, {}, false},
      {TPM_RETURNCMD | TPM_NONOTIFY, kSave, static_cast<BOOL>(kSave), {}, false},
  };
  for (const SCase& c : cases) {
    probe.Clear();
    QueuePopupMenuAnswer(c.answer);
    EXPECT_EQ(TrackPopupMenu(popup, c.flags, 10, 10, 0, frame, nullptr), c.result) << c.flags;
    EXPECT_EQ(Commands(), c.commands) << c.flags;
    const std::vector<SReceived> opened = probe.Received({WM_INITMENUPOPUP});
    ASSERT_EQ(opened.size(), c.initialised ? 1u : 0u) << c.flags;
    if (c.initialised) {
      EXPECT_EQ(opened[0].wParam, reinterpret_cast<WPARAM>(popup));
    }
  }
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, frame, nullptr), 0) << "nothing queued: dismissed";
  // Forgets the WM_INITMENUPOPUP of the dismissed menu above, so the final check speaks only for
  // the two refused calls.
  probe.Clear();
  EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), 0, 0, 0, 0, frame, nullptr));
  EXPECT_FALSE(TrackPopupMenu(popup, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_TRUE(probe.Received({WM_INITMENUPOPUP}).empty());
  DestroyMenu(popup);
}

}  // namespace
