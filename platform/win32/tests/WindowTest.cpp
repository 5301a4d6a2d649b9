/*
 * Checks the window core through the messages a probe class records: creation and its hook, the
 * window tree, geometry, visibility, focus and capture, text, subclassing and the cursor. A test
 * creates windows, makes a change, and compares the recorded messages and their order with the
 * state the query functions report. Where only the effect of the next step matters, the record is
 * cleared just before it. Coordinates in the tests are small, so that the expected sums can be
 * followed by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProbeWindow.h"
#include "win32/Cursor.h"
#include "win32/Hook.h"
#include "win32/Resource.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Handlers go first, so the messages sent while leftover windows are destroyed no longer reach
    // a test's lambdas.
    probe.ForgetHandlers();
    while (HWND top = FindWindow(CProbeClass::kName, nullptr)) DestroyWindow(top);
  }
  CProbeClass probe;
};

// The size includes the closing zero, as it does for GetWindowText, and the returned length trims
// the string to what was copied.
std::string TextOf(HWND window, int size = 64) {
  std::string text(static_cast<std::size_t>(size), '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), size)));
  return text;
}

TEST_F(WindowTest, CreationSendsItsMessagesInOrderAndKeepsTheTitle) {
  HWND window = probe.Create("Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200);
  ASSERT_TRUE(window);
  EXPECT_EQ(probe.Kinds({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  const auto size = probe.Received({WM_SIZE}).front();
  // The low word holds the width and the high word the height.
  EXPECT_EQ(LOWORD(size.lParam), 300);
  EXPECT_EQ(HIWORD(size.lParam), 200);
  EXPECT_EQ(TextOf(window), "Main");
  EXPECT_TRUE(IsWindowVisible(window));
  char name[16];
  // The length leaves out the closing zero: five for "Probe".
  EXPECT_EQ(GetClassName(window, name, sizeof name), 5);
  EXPECT_STREQ(name, "Probe");
  // The class name is matched without regard to case.
  EXPECT_EQ(FindWindow("PROBE", "Main"), window);
}

TEST_F(WindowTest, RefusedCreationsLeaveNoWindow) {
  EXPECT_FALSE(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr));
  // A child window needs a parent, and none is given.
  EXPECT_FALSE(probe.Create("orphan", WS_CHILD, 0, 0, 1, 1));

  // Answering WM_CREATE with -1 refuses the window, which is then taken down with both of its
  // destroy messages.
  probe.On(WM_CREATE, [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; });
  EXPECT_FALSE(probe.Create("refused", 0, 0, 0, 1, 1));
  EXPECT_EQ(probe.Kinds({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(FindWindow(nullptr, "refused"));
}

TEST_F(WindowTest, CreationHookRunsBeforeTheFirstMessageAndCanVeto) {
  // The hook is a plain function without captures, so it can reach the test's data only through
  // statics; they are set anew on every run.
  static std::vector<UINT>* seen;
  static bool veto;
  static CProbeClass* sProbe;
  std::vector<UINT> messagesAtHook;
  seen = &messagesAtHook;
  veto = false;
  sProbe = &probe;
  HHOOK hook = SetWindowsHookEx(
      WH_CBT,
      [](int code, WPARAM, LPARAM lParam) -> LRESULT {
        EXPECT_EQ(code, HCBT_CREATEWND);
        EXPECT_STREQ(reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs->lpszName, "hooked");
        *seen = sProbe->Kinds({WM_NCCREATE, WM_CREATE});
        return veto ? 1 : 0;
      },
      nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  EXPECT_TRUE(probe.Create("hooked", 0, 0, 0, 1, 1));
  // Nothing was recorded when the hook ran, so it comes before WM_NCCREATE.
  EXPECT_TRUE(messagesAtHook.empty());
  veto = true;
  probe.Clear();
  EXPECT_FALSE(probe.Create("hooked", 0, 0, 0, 1, 1));
  // After a veto the window procedure is not called at all for creation.
  EXPECT_TRUE(probe.Received({WM_NCCREATE}).empty());
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  // A hook for a thread other than the calling one is refused.
  EXPECT_FALSE(SetWindowsHookEx(WH_CBT, [](int, WPARAM, LPARAM) -> LRESULT { return 0; },
                                nullptr, GetCurrentThreadId() + 1));
}

TEST_F(WindowTest, TreeKeepsCreationOrderAndDestroysParentsFirstThenFinishesChildrenFirst) {
  HWND parent = probe.Create("parent", WS_VISIBLE, 0, 0, 200, 200);
  HWND first = probe.Create("first", WS_CHILD, 0, 0, 10, 10, parent, 1);
  HWND second = probe.Create("second", WS_CHILD, 0, 0, 10, 10, parent, 2);
  HWND grandchild = probe.Create("grand", WS_CHILD, 0, 0, 5, 5, second, 3);
  // Made with a child as its parent, but a popup is owned by the top-level window above that
  // child.
  HWND owned = probe.Create("owned", WS_POPUP, 0, 0, 10, 10, first);

  EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
  EXPECT_EQ(GetDlgItem(parent, 2), second);
  EXPECT_EQ(GetDlgCtrlID(grandchild), 3);
  EXPECT_EQ(GetParent(grandchild), second);
  EXPECT_EQ(GetParent(owned), parent);  // owned by the top-level window
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
  EXPECT_TRUE(IsChild(parent, grandchild));
  EXPECT_FALSE(IsChild(parent, owned));

  // Only the order changes. It makes "second" the first child, which is why it comes before
  // "first" in the destroy order below.
  SetWindowPos(first, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), second);
  EXPECT_FALSE(SetParent(parent, grandchild)) << "a window cannot move under its own child";

  probe.Clear();
  EXPECT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const SReceived& r : probe.Received({WM_DESTROY, WM_NCDESTROY}))
    order.emplace_back(r.window, r.message);
  // The owned window is finished completely before the tree starts. Then WM_DESTROY goes from the
  // parent down, and WM_NCDESTROY comes back with each child before its parent.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{owned, WM_DESTROY},
                                                       {owned, WM_NCDESTROY},
                                                       {parent, WM_DESTROY},
                                                       {second, WM_DESTROY},
                                                       {grandchild, WM_DESTROY},
                                                       {first, WM_DESTROY},
                                                       {grandchild, WM_NCDESTROY},
                                                       {second, WM_NCDESTROY},
                                                       {first, WM_NCDESTROY},
                                                       {parent, WM_NCDESTROY}}));
  for (HWND gone : {parent, first, second, grandchild, owned}) EXPECT_FALSE(IsWindow(gone));
  // A message to a destroyed window is dropped and gives zero.
  EXPECT_EQ(SendMessage(first, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, GeometryConvertsBetweenClientWindowAndScreen) {
  HWND top = probe.Create("top", WS_VISIBLE, 100, 200, 400, 300);
  HWND child = probe.Create("child", WS_CHILD | WS_BORDER, 10, 20, 100, 50, top, 1);
  HWND inner = probe.Create("inner", WS_CHILD, 5, 6, 10, 10, child, 2);

  RECT rect;
  // The child's place is relative to the client area of "top": 100 + 10 and 200 + 20, then 100 by
  // 50 further for the far corner.
  GetWindowRect(child, &rect);
  EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<LONG>{110, 220, 210, 270}));
  // The border takes one pixel on each side, so 100 by 50 leaves 98 by 48.
  GetClientRect(child, &rect);
  EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<LONG>{0, 0, 98, 48}));
  GetWindowRect(inner, &rect);
  EXPECT_EQ(rect.left, 100 + 10 + 1 + 5);

  POINT point{0, 0};
  // The client origin lies inside the border, at 110 + 1 and 220 + 1; seen from "top" at (100,
  // 200) that is (11, 21).
  ClientToScreen(child, &point);
  EXPECT_EQ(point.x, 111);
  EXPECT_EQ(point.y, 221);
  ScreenToClient(top, &point);
  EXPECT_EQ(point.x, 11);
  EXPECT_EQ(point.y, 21);

  probe.Clear();
  MoveWindow(child, 30, 40, 60, 70, TRUE);
  const auto moves = probe.Received({WM_MOVE, WM_SIZE});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].message, WM_MOVE);
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 31);  // the client origin
  EXPECT_EQ(moves[1].message, WM_SIZE);
  // The new 60 by 70 less two border pixels each way.
  EXPECT_EQ(LOWORD(moves[1].lParam), 58);
  EXPECT_EQ(HIWORD(moves[1].lParam), 68);

  probe.Clear();
  SetWindowPos(child, nullptr, 30, 40, 60, 70, SWP_NOZORDER);
  EXPECT_TRUE(probe.Received({WM_MOVE, WM_SIZE}).empty()) << "nothing changed";
}

TEST_F(WindowTest, VisibilityFollowsTheAncestorsAndIsAnnouncedOnChangeOnly) {
  HWND top = probe.Create("top", 0, 0, 0, 100, 100);
  HWND child = probe.Create("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
  // The child has the visible style, but a hidden ancestor keeps it from being visible.
  EXPECT_FALSE(IsWindowVisible(child));
  // The result is the state before the call, so the first showing gives FALSE.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  probe.Clear();
  EXPECT_TRUE(ShowWindow(top, SW_SHOWNA));
  EXPECT_TRUE(probe.Received({WM_SHOWWINDOW}).empty());
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  // Just the hidden window itself is told, not its child.
  EXPECT_EQ(probe.Received({WM_SHOWWINDOW}).size(), 1u);
}

TEST_F(WindowTest, FocusCaptureAndEnabledStateMoveWithTheirMessages) {
  HWND top = probe.Create("top", WS_VISIBLE, 0, 0, 100, 100);
  HWND a = probe.Create("a", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
  HWND b = probe.Create("b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 2);

  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  const auto focus = probe.Received({WM_SETFOCUS, WM_KILLFOCUS});
  // The three are the gain of "a", its loss to "b", and the gain of "b"; wParam names the other
  // window in the change.
  ASSERT_EQ(focus.size(), 3u);
  EXPECT_EQ(focus[1].window, a);
  EXPECT_EQ(focus[1].message, WM_KILLFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(focus[1].wParam), b);
  EXPECT_EQ(focus[2].window, b);
  EXPECT_EQ(reinterpret_cast<HWND>(focus[2].wParam), a);

  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(probe.Received({WM_CAPTURECHANGED}).back().window, a);

  probe.Clear();
  // The result tells whether the window was disabled before the call, so FALSE here and TRUE in
  // both calls further down.
  EXPECT_FALSE(EnableWindow(b, FALSE));
  EXPECT_FALSE(IsWindowEnabled(b));
  // A disabled window cannot keep the focus or the capture, and it loses both before it hears
  // WM_ENABLE.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(probe.Kinds({WM_KILLFOCUS, WM_CAPTURECHANGED, WM_ENABLE}),
            (std::vector<UINT>{WM_KILLFOCUS, WM_CAPTURECHANGED, WM_ENABLE}));
  EXPECT_TRUE(EnableWindow(b, FALSE));
  EXPECT_TRUE(EnableWindow(b, TRUE));
  EXPECT_TRUE(IsWindowEnabled(b));

  SetFocus(a);
  DestroyWindow(a);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, TextIsCutOnlyBetweenCharacters) {
  // The literal is split before the "e" because the hex escape would otherwise take it as another
  // digit. Lengths count UTF-8 bytes: three plain letters and two characters of two bytes make 7.
  HWND window = probe.Create("Gr\xC3\xB6\xC3\x9F" "e", 0, 0, 0, 10, 10);
  EXPECT_EQ(GetWindowTextLength(window), 7);
  // Room for three bytes would end in the middle of the two-byte character, so it is left out
  // whole; one byte more lets it in.
  EXPECT_EQ(TextOf(window, 4), "Gr");
  EXPECT_EQ(TextOf(window, 5), "Gr\xC3\xB6");
  SetWindowText(window, "Devices");
  EXPECT_EQ(TextOf(window), "Devices");
  EXPECT_EQ(FindWindow(nullptr, "Devices"), window);
}

TEST_F(WindowTest, MessageOnlyWindowsGetMessagesButAreNeverShownOrFound) {
  HWND window = CreateWindowEx(0, CProbeClass::kName, "hidden", WS_VISIBLE, 0, 0, 10, 10,
                               HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  // The style asks for a visible window, but one under HWND_MESSAGE is not shown.
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(FindWindow(nullptr, "hidden"));
  EXPECT_EQ(GetParent(window), nullptr);
  probe.On(WM_USER, [](HWND, WPARAM w, LPARAM) -> LRESULT { return static_cast<LRESULT>(w) * 2; });
  EXPECT_EQ(SendMessage(window, WM_USER, 21, 0), 42);
  DestroyWindow(window);
}

TEST_F(WindowTest, SubclassingReplacesTheProcedure) {
  HWND window = probe.Create("sub", 0, 0, 0, 10, 10);
  // The replacement procedure has no captures, so it finds the former one through this static.
  static WNDPROC previous;
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      window, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == WM_USER ? 7 : CallWindowProc(previous, w, m, wp, lp);
      })));
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 7);
  // Anything but WM_USER still goes to the former procedure, so the title "sub" keeps its length
  // of 3.
  EXPECT_EQ(GetWindowTextLength(window), 3);
  SetWindowLongPtr(window, GWLP_USERDATA, 99);
  EXPECT_EQ(GetWindowLongPtr(window, GWLP_USERDATA), 99);
  DestroyWindow(window);
}

}  // namespace

namespace {

// Leaves everything to the default handling, so the child's cursor and menu behaviour below is
// that of DefWindowProc.
LRESULT CursorClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowTest, MouseMessagesAskTheWindowAndItsParentForTheCursorAndRightClicksForAMenu) {
  WNDCLASS handCursor{};
  handCursor.lpfnWndProc = &CursorClassProcedure;
  handCursor.lpszClassName = "HandCursor";
  handCursor.hCursor = LoadCursorA(nullptr, IDC_HAND);
  RegisterClass(&handCursor);
  HWND top = probe.Create("top", WS_VISIBLE, 0, 0, 200, 200);
  HWND child = CreateWindowEx(0, "HandCursor", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, nullptr, nullptr, nullptr);
  // A known cursor to start from, so that a change can be told from none.
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  PostMessage(child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  DispatchPendingMessages();
  const auto asked = probe.Received({WM_SETCURSOR});
  ASSERT_EQ(asked.size(), 1u) << "the parent is asked first";
  EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(child));
  // The low word holds the hit-test result and the high word the mouse message that led to the
  // question.
  EXPECT_EQ(asked[0].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // SetCursor returns the cursor it replaces, which is how the test reads the current one.
  EXPECT_EQ(GetStandardCursorId(SetCursor(nullptr)), 32649) << "then the child's class cursor";

  probe.On(WM_SETCURSOR, [](HWND, WPARAM, LPARAM) -> LRESULT { return TRUE; });  // the parent sets its own
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  PostMessage(child, WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
  DispatchPendingMessages();
  // The parent's TRUE ends the question, so the child's hand is not set and the arrow stays.
  EXPECT_EQ(GetStandardCursorId(SetCursor(nullptr)), 32512);
  SetCapture(child);
  PostMessage(child, WM_MOUSEMOVE, 0, MAKELPARAM(7, 5));
  DispatchPendingMessages();
  // One question for each of the first two moves; the third, made under capture, adds none.
  EXPECT_EQ(probe.Received({WM_SETCURSOR}).size(), 2u) << "not while a window holds the mouse";
  ReleaseCapture();

  // The right button's release brings a context menu, which a child passes to its parent.
  SendMessage(child, WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
  const auto menus = probe.Received({WM_CONTEXTMENU});
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(child));
  // The menu message carries screen coordinates: (3, 4) in a child at (10, 10) of a window at the
  // origin becomes (13, 14).
  POINT screen{3, 4};
  ClientToScreen(child, &screen);
  EXPECT_EQ(menus[0].lParam, MAKELPARAM(screen.x, screen.y));
  DestroyWindow(top);
  // The class can be removed only when none of its windows is left, so the tree is destroyed
  // first.
  UnregisterClass("HandCursor", nullptr);
}

}  // namespace
