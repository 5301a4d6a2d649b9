#include <string>
#include <utility>
#include <vector>

#include "WxTest.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

constexpr UINT kOpen = 57601;
constexpr UINT kSave = 57603;
constexpr UINT kCut = 57635;
constexpr UINT kNtsc = 32779;

class NativeMenusTest : public wxtest::WxTest {
 protected:
  // A frame on the screen with `menu` as its bar, or null.
  HWND ShownFrame(HMENU menu) {
    HWND frame = Create(WS_OVERLAPPEDWINDOW, 40, 40, 320, 200);
    if (!SetMenu(frame, menu)) return nullptr;
    ShowWindow(frame, SW_SHOW);
    return UntilOnScreen(frame) ? frame : nullptr;
  }
  // The frame with its menu bar, where the screenshots and the pointer go.
  static wxRect BarFrameArea(HWND frame) { return Peer(frame)->GetParent()->GetScreenRect(); }
};

HMENU FileMenu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kOpen, "Open Conversion List...");
  AppendMenuA(file, MF_STRING, kSave, "Save Conversion List...");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING, kCut, "Cu&t\tCtrl+X");
  HMENU dvd = CreatePopupMenu();
  AppendMenuA(dvd, MF_STRING, kNtsc, "NTSC");
  AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(dvd), "DVD");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  return bar;
}

wxMenuBar* BarOf(HWND frame) {
  return static_cast<wxFrame*>(static_cast<wxWindow*>(GetWindowPeer(frame))->GetParent())->GetMenuBar();
}

void Tell(wxMenu* menu, wxEventType type, int id) {
  wxMenuEvent event(type, id, menu);
  menu->ProcessEvent(event);
}

TEST_F(NativeMenusTest, TheMenuBarFollowsTheTreeAndReportsTheUser) {
  HMENU menu = FileMenu();
  HWND frame = ShownFrame(menu);
  ASSERT_TRUE(frame);
  wxMenuBar* bar = BarOf(frame);
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->GetMenuCount(), 1u);
  EXPECT_EQ(bar->GetMenuLabel(0), "&File");
  wxMenu* file = bar->GetMenu(0);
  const int cut = file->FindItem("Cut");
  ASSERT_NE(cut, wxNOT_FOUND);
  EXPECT_EQ(file->FindItem(cut)->GetItemLabel(), "Cu&t") << "the shortcut text is no second accelerator";
  RECT client;
  GetClientRect(frame, &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 200) << "the bar lies outside the client area";

  std::vector<UINT> opened;
  handlers[WM_INITMENUPOPUP] = [&](HWND, WPARAM menu, LPARAM) -> LRESULT {
    opened.push_back(LOWORD(GetMenuItemID(reinterpret_cast<HMENU>(menu), 0)));
    EnableMenuItem(reinterpret_cast<HMENU>(menu), kSave, MF_GRAYED);
    CheckMenuItem(reinterpret_cast<HMENU>(menu), kOpen, MF_CHECKED);
    return 0;
  };
  Tell(file, wxEVT_MENU_OPEN, 0);
  EXPECT_EQ(opened, (std::vector<UINT>{kOpen}));
  EXPECT_FALSE(file->IsEnabled(file->FindItem("Save Conversion List...")));
  EXPECT_TRUE(file->IsChecked(file->FindItem("Open Conversion List...")));

  std::vector<std::pair<UINT, UINT>> selected;
  handlers[WM_MENUSELECT] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    selected.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return 0;
  };
  std::vector<UINT> commands;
  handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    commands.push_back(LOWORD(wParam));
    return 0;
  };
  const int save = file->FindItem("Save Conversion List...");
  Tell(file, wxEVT_MENU_HIGHLIGHT, save);
  Tell(file, wxEVT_MENU_HIGHLIGHT, file->FindItem("DVD"));
  Tell(file, wxEVT_MENU_CLOSE, 0);
  EXPECT_EQ(selected, (std::vector<std::pair<UINT, UINT>>{{kSave, MF_GRAYED}, {4, MF_POPUP}, {0, 0xFFFF}}));
  wxMenu* dvd = file->FindItem(file->FindItem("DVD"))->GetSubMenu();
  ASSERT_TRUE(dvd);
  dvd->SendEvent(dvd->FindItem("NTSC"));
  DispatchPendingMessages();
  EXPECT_EQ(commands, (std::vector<UINT>{kNtsc}));

  SetMenu(frame, nullptr);
  EXPECT_FALSE(BarOf(frame));
  DestroyMenu(menu);
}

TEST_F(NativeMenusTest, APopupMenuIsChosenFromWithTheKeyboard) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 200);
  ASSERT_TRUE(UntilOnScreen(frame));
  HMENU bar = FileMenu();
  HMENU popup = GetSubMenu(bar, 0);
  std::vector<UINT> events;
  // The user presses Down once the open menu waits, and Enter once an item shows highlighted.
  wxUIActionSimulator simulator;
  enum EStep { kOpening, kDown, kHighlighted, kChosen } step = kOpening;
  handlers[WM_INITMENUPOPUP] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    events.push_back(WM_INITMENUPOPUP);
    return 0;
  };
  handlers[WM_MENUSELECT] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    if (HIWORD(wParam) == 0xFFFF) events.push_back(WM_MENUSELECT);
    else if (step == kDown) step = kHighlighted;
    return 0;
  };
  handlers[WM_ENTERIDLE] = [&](HWND, WPARAM kind, LPARAM) -> LRESULT {
    if (kind != MSGF_MENU) return 0;
    if (step == kOpening) {
      step = kDown;
      simulator.Char(WXK_DOWN);
    } else if (step == kHighlighted) {
      step = kChosen;
      simulator.Char(WXK_RETURN);
    }
    return 0;
  };
  // A menu that never hears the keys is closed at the suite's deadline.
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { simulator.Char(WXK_ESCAPE); });
  deadline.StartOnce(20000);
  POINT at{100, 80};
  ClientToScreen(frame, &at);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD, at.x, at.y, 0, frame, nullptr));
  deadline.Stop();
  EXPECT_EQ(chosen, kOpen);
  EXPECT_EQ(step, kChosen);
  EXPECT_EQ(events, (std::vector<UINT>{WM_INITMENUPOPUP, WM_MENUSELECT}));
  DestroyMenu(bar);
}

// The menu bar's own keys reach it whatever has the focus, as the system's default handling
// gives them to the menu: Alt with a menu's mnemonic, and F10. The focused window hears the
// mnemonic first, so a dialog's would still take it before the bar.
TEST_F(NativeMenusTest, TheMenuBarOpensFromTheKeyboardWhicheverWindowHasTheFocus) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW, 40, 40, 320, 200);
  HMENU menu = FileMenu();
  ASSERT_TRUE(SetMenu(frame, menu));
  HWND drawn = Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 60, frame);
  HWND edit = wxtest::Control("EDIT", "", WS_TABSTOP, 5, 10, 100, 200, 24, frame);
  ShowWindow(frame, SW_SHOW);
  ASSERT_TRUE(UntilOnScreen(frame));
  // Keys go to the window under the pointer where no window manager gives the focus.
  RECT place;
  GetWindowRect(frame, &place);
  wxUIActionSimulator simulator;
  simulator.MouseMove(place.left + 250, place.top + 150);
  int opened = 0;
  handlers[WM_INITMENUPOPUP] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    ++opened;
    simulator.Char(WXK_ESCAPE);
    return 0;
  };
  std::vector<UINT> heard;
  handlers[WM_SYSCHAR] = [&](HWND, WPARAM character, LPARAM) -> LRESULT {
    heard.push_back(static_cast<UINT>(character));
    return 0;
  };
  bool late = false;
  handlers[WM_TIMER] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    late = true;
    return 0;
  };
  const struct {
    const char* focus;
    HWND window;
    int key, modifiers;
  } cases[] = {{"a drawn window, Alt+F", drawn, 'F', wxMOD_ALT},
               {"a drawn window, F10", drawn, WXK_F10, wxMOD_NONE},
               {"a native edit, Alt+F", edit, 'F', wxMOD_ALT},
               {"a native edit, F10", edit, WXK_F10, wxMOD_NONE}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.focus);
    SetFocus(each.window);
    const int before = opened;
    late = false;
    SetTimer(frame, 8, 10000, nullptr);  // a menu that never opens is given up on
    simulator.Char(each.key, each.modifiers);
    RunModalLoop([&] { return opened > before || late; });
    KillTimer(frame, 8);
    EXPECT_EQ(opened, before + 1) << "the File menu opened";
  }
  EXPECT_EQ(heard, std::vector<UINT>{'f'}) << "the drawn window heard the mnemonic first";
  DestroyMenu(menu);
}

// A menu of the bar opened from the keyboard starts at its first item, as the desktop's menus
// do, so Enter at once chooses it. The picture is taken while the open menu waits.
TEST_F(NativeMenusTest, AMenuOpenedFromTheKeyboardStartsAtItsFirstItem) {
  HMENU menu = FileMenu();
  HWND frame = ShownFrame(menu);
  ASSERT_TRUE(frame);
  const wxRect area = BarFrameArea(frame);
  wxUIActionSimulator simulator;
  simulator.MouseMove(area.x + 250, area.y + area.height - 20);
  const struct {
    const char* name;
    int key, modifiers;
  } cases[] = {{"f10", WXK_F10, wxMOD_NONE}, {"alt-f", 'F', wxMOD_ALT}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    std::vector<UINT> highlighted, commands;
    bool closed = false, pictured = false;
    handlers[WM_MENUSELECT] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
      if (HIWORD(wParam) == 0xFFFF) closed = true;
      else highlighted.push_back(LOWORD(wParam));
      return 0;
    };
    handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
      commands.push_back(LOWORD(wParam));
      return 0;
    };
    handlers[WM_ENTERIDLE] = [&](HWND, WPARAM kind, LPARAM) -> LRESULT {
      if (kind != MSGF_MENU || highlighted.empty() || std::exchange(pictured, true)) return 0;
      EXPECT_TRUE(wxtest::SaveScreenshot(area, std::string("menu-from-keyboard-") + each.name));
      simulator.Char(WXK_RETURN);
      return 0;
    };
    // A menu that shows no item is closed at the suite's deadline.
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { simulator.Char(WXK_ESCAPE); });
    deadline.StartOnce(15000);
    simulator.Char(each.key, each.modifiers);
    RunModalLoop([&] { return closed && (!commands.empty() || !deadline.IsRunning()); });
    deadline.Stop();
    if (highlighted.empty()) {
      ADD_FAILURE() << "no item shows highlighted";
      continue;
    }
    EXPECT_EQ(highlighted.front(), kOpen) << "the first one";
    EXPECT_EQ(commands, std::vector<UINT>{kOpen}) << "Enter chose it";
  }
  DestroyMenu(menu);
}

// A program may change its menu bar from the bar's own events: a chosen command (by the keyboard
// or the pointer) or a menu as it opens. The toolkit may still be inside that event of the old
// bar; the new bar shows the change and the user goes on choosing from it.
TEST_F(NativeMenusTest, AMenuBarChangedFromItsOwnEventsGoesOnWorking) {
  HMENU menu = FileMenu();
  HWND frame = ShownFrame(menu);
  ASSERT_TRUE(frame);
  const wxRect area = BarFrameArea(frame);
  wxUIActionSimulator simulator;
  enum class EChange { ByCommand, AsItOpens };
  const struct {
    const char* name;
    bool pointer;  // opened and chosen with the pointer, else with F10 and Enter
    EChange change;
  } cases[] = {{"pointer-command", true, EChange::ByCommand},
               {"pointer-opening", true, EChange::AsItOpens},
               {"keyboard-command", false, EChange::ByCommand},
               {"keyboard-opening", false, EChange::AsItOpens}};
  // The program gives its bar one more menu.
  int added = 0;
  const auto changeTheBar = [&] {
    ++added;
    HMENU recent = CreatePopupMenu();
    AppendMenuA(recent, MF_STRING, kNtsc + added, "Clip");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), ("Recent " + std::to_string(added)).c_str());
    DrawMenuBar(frame);
  };
  for (const auto& each : cases) {
    // Twice: the second time from the bar the first made.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(std::string(each.name) + " " + std::to_string(round));
      const int before = added;
      std::vector<UINT> commands;
      bool closed = false, pointed = false, chose = false;
      handlers[WM_INITMENUPOPUP] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
        if (each.change == EChange::AsItOpens) changeTheBar();
        return 0;
      };
      handlers[WM_MENUSELECT] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        if (HIWORD(wParam) == 0xFFFF) {
          closed = true;
        } else if (LOWORD(wParam) == kOpen && !std::exchange(chose, true)) {
          if (each.pointer) simulator.MouseClick();
          else simulator.Char(WXK_RETURN);
        }
        return 0;
      };
      handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        commands.push_back(LOWORD(wParam));
        if (each.change == EChange::ByCommand) changeTheBar();
        return 0;
      };
      // The open menu waits: the pointer goes down onto its first item, and clicks once the item
      // shows highlighted.
      handlers[WM_ENTERIDLE] = [&](HWND, WPARAM kind, LPARAM) -> LRESULT {
        if (kind != MSGF_MENU || !each.pointer || std::exchange(pointed, true)) return 0;
        simulator.MouseMove(area.x + 30, BarOf(frame)->GetScreenRect().GetBottom() + 14);
        return 0;
      };
      // A menu that never opens or shows no item is closed at the suite's deadline.
      wxTimer deadline;
      deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { simulator.Char(WXK_ESCAPE); });
      deadline.StartOnce(15000);
      const wxRect bar = BarOf(frame)->GetScreenRect();
      if (each.pointer) {
        simulator.MouseMove(bar.x + 20, bar.y + bar.height / 2);
        simulator.MouseClick();
      } else {
        simulator.MouseMove(area.x + 250, area.y + area.height - 20);
        simulator.Char(WXK_F10);
      }
      RunModalLoop([&] { return (closed && !commands.empty()) || !deadline.IsRunning(); });
      deadline.Stop();
      EXPECT_EQ(commands, std::vector<UINT>{kOpen});
      EXPECT_EQ(added, before + 1);
      wxMenuBar* shown = BarOf(frame);
      ASSERT_EQ(shown->GetMenuCount(), static_cast<std::size_t>(1 + added));
      EXPECT_EQ(shown->GetMenuLabel(added), "Recent " + std::to_string(added)) << "the new bar shows the change";
      if (round == 1) {
        EXPECT_TRUE(wxtest::SaveScreenshot(area, std::string("menu-changed-") + each.name));
      }
    }
  }
  DestroyMenu(menu);
}

}  // namespace
