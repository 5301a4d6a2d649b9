#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WxTest.h"
#include "win32/Cursor.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Screen coordinates of a frame with a menu bar, checked against real clicks, and the windows of
// another program (an X client of the test's own) as the pointer and screen calls read them.
using ScreenCoordinatesTest = wxtest::WxTest;

// The top-level X window at a screen point, as another program sees it.
::Window TopAt(Display* display, POINT screen) {
  ::Window root = DefaultRootWindow(display), top = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(display, root, root, screen.x, screen.y, &x, &y, &top);
  return top;
}

// A hidden frame whose client area is at (100, 100), 400 x 300, below a menu bar whose File
// menu opens and saves; a child in its corner is the probe of its paints.
struct SMenuFrame {
  explicit SMenuFrame(wxtest::WxTest& test) : frame(test.Create(WS_OVERLAPPEDWINDOW, 100, 100, 400, 300)) {
    AppendMenuA(file, MF_STRING, 1, "Open");
    AppendMenuA(file, MF_STRING, 2, "Save");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    SetMenu(frame, bar);
    probe = test.Create(WS_CHILD | WS_VISIBLE, 360, 260, 30, 30, frame);
  }
  HWND frame;
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  HWND probe = nullptr;
};

TEST_F(ScreenCoordinatesTest, ClickedPointsMapBackToTheScreenBeforeAndAfterAResizeFromOutside) {
  const SMenuFrame scene(*this);
  HWND frame = scene.frame, probe = scene.probe;
  Display* outside = XOpenDisplay(nullptr);
  ASSERT_TRUE(outside);

  const std::vector<POINT> clicks = {{250, 230}, {130, 115}, {480, 420}};
  std::vector<POINT> mapped, positions;
  std::vector<HWND> found;
  RECT before{}, after{};
  // The simulator handles the toolkit's pending events as it is made (the frame's first paint
  // among them, were it shown): the frame is shown once the handlers are in place.
  wxUIActionSimulator simulator;
  const auto click = [&](POINT at) {
    simulator.MouseMove(at.x, at.y);
    simulator.MouseClick();
  };
  OnFirstPaint(probe, [&] { click(clicks[0]); });
  handlers[WM_LBUTTONDOWN] = [&](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &at);
    mapped.push_back(at);
    const DWORD position = GetMessagePos();
    positions.push_back({GET_X_LPARAM(position), GET_Y_LPARAM(position)});
    found.push_back(WindowFromPoint(at));
    if (mapped.size() == 1) {
      // Another program makes the window larger; the client area stays where it is.
      GetWindowRect(frame, &before);
      XResizeWindow(outside, TopAt(outside, at), 600, 460);
      XFlush(outside);
    } else if (mapped.size() == 2) {
      click(clicks[2]);
    } else {
      PostQuitMessage(0);
    }
    return 0;
  };
  handlers[WM_SIZE] = [&](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
    if (window == frame && LOWORD(lParam) > 400 && mapped.size() == 1) {
      GetWindowRect(frame, &after);
      click(clicks[1]);
    }
    return 0;
  };
  ShowWindow(frame, SW_SHOW);
  EXPECT_EQ(Run(frame), 0) << "timed out after " << mapped.size() << " clicks";
  ASSERT_EQ(mapped.size(), clicks.size());
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    EXPECT_EQ(mapped[i].x, clicks[i].x) << i;
    EXPECT_EQ(mapped[i].y, clicks[i].y) << i;
    EXPECT_EQ(positions[i].x, clicks[i].x) << i;
    EXPECT_EQ(positions[i].y, clicks[i].y) << i;
    EXPECT_EQ(found[i], frame) << i;
  }
  EXPECT_EQ(after.left, before.left) << "no jump on the first resize";
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, 600);
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_EQ(pointer.x, clicks.back().x);
  EXPECT_EQ(pointer.y, clicks.back().y);
  EXPECT_EQ(ChildWindowFromPoint(frame, POINT{370, 270}), probe);
  EXPECT_EQ(ChildWindowFromPoint(frame, POINT{10, 10}), frame);
  EXPECT_EQ(ChildWindowFromPoint(frame, POINT{-1, 10}), nullptr);
  POINT corner{0, 0};
  EXPECT_EQ(MapWindowPoints(probe, frame, &corner, 1), MAKELONG(360, 260));
  EXPECT_EQ(corner.x, 360);
  EXPECT_TRUE(SaveScreenshotAfterRepaint(probe, Peer(frame)->GetParent()->GetScreenRect(), "frame-with-menu-resized"));
  XCloseDisplay(outside);
}

// The screen rectangle of an X window.
RECT RectOf(Display* display, ::Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, x + attributes.width, y + attributes.height};
}

TEST_F(ScreenCoordinatesTest, AContextMenuOpensAtThePointerBelowTheMenuBar) {
  const SMenuFrame scene(*this);
  HWND frame = scene.frame, probe = scene.probe;
  Display* outside = XOpenDisplay(nullptr);
  ASSERT_TRUE(outside);

  const POINT clicked{260, 220};
  wxUIActionSimulator simulator;
  OnFirstPaint(probe, [&] {
    simulator.MouseMove(clicked.x, clicked.y);
    simulator.MouseClick(wxMOUSE_BTN_RIGHT);
  });
  // The menu's window is read once it is on the screen: while the open menu waits, the first
  // window at the pointer that is not the frame's.
  ::Window frameTop = 0;
  RECT menu{};
  UINT chosen = 99;
  handlers[WM_CONTEXTMENU] = [&](HWND window, WPARAM, LPARAM lParam) -> LRESULT {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    frameTop = TopAt(outside, at);
    chosen = static_cast<UINT>(TrackPopupMenu(scene.file, TPM_RETURNCMD, at.x, at.y, 0, window, nullptr));
    PostQuitMessage(0);
    return 0;
  };
  handlers[WM_ENTERIDLE] = [&](HWND, WPARAM kind, LPARAM) -> LRESULT {
    XSync(outside, False);
    const ::Window top = TopAt(outside, POINT{clicked.x + 4, clicked.y + 4});
    if (kind != MSGF_MENU || menu.right || top == frameTop) return 0;
    menu = RectOf(outside, top);
    const wxRect shown = Peer(frame)->GetParent()->GetScreenRect().Union(
        wxRect(menu.left, menu.top, menu.right - menu.left, menu.bottom - menu.top));
    wxtest::SaveScreenshot(shown, "context-menu-at-pointer");
    simulator.Char(WXK_ESCAPE);
    return 0;
  };
  // A menu that is never seen at the pointer is closed at the suite's deadline.
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { simulator.Char(WXK_ESCAPE); });
  deadline.StartOnce(15000);
  ShowWindow(frame, SW_SHOW);
  EXPECT_EQ(Run(frame), 0) << "timed out";
  EXPECT_NE(menu.right, 0) << "the menu was never seen";
  EXPECT_EQ(menu.left, clicked.x);
  EXPECT_EQ(menu.top, clicked.y);
  EXPECT_EQ(chosen, 0u) << "Escape chose nothing";
  XCloseDisplay(outside);
}

// Sets or clears one atom of a window's _NET_WM_STATE, as a window manager does.
void SetMaximised(Display* display, ::Window window, bool maximised) {
  const Atom states[] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                         XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), maximised ? 2 : 0);
}

TEST_F(ScreenCoordinatesTest, AnotherProgramsWindowIsFoundAtItsPlaceWithItsTitleAndState) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_TRUE(other);
  const ::Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 700, 500, 200, 100, 0, 0, 0);
  const std::string title = "Other Program – Clip";
  XChangeProperty(other, window, XInternAtom(other, "_NET_WM_NAME", False), XInternAtom(other, "UTF8_STRING", False),
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XMapWindow(other, window);
  XSetInputFocus(other, window, RevertToParent, CurrentTime);
  XSync(other, False);

  HWND found = WindowFromPoint(POINT{750, 520});
  ASSERT_TRUE(found);
  EXPECT_TRUE(IsWindow(found));
  char text[64] = {};
  EXPECT_EQ(GetWindowText(found, text, sizeof text), static_cast<int>(title.size()));
  EXPECT_EQ(std::string(text), title);
  EXPECT_EQ(GetWindowTextLength(found), static_cast<int>(title.size()));
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(found, &rect));
  EXPECT_EQ(rect.left, 700);
  EXPECT_EQ(rect.top, 500);
  EXPECT_EQ(rect.right, 900);
  EXPECT_EQ(rect.bottom, 600);
  EXPECT_EQ(GetForegroundWindow(), found);
  EXPECT_FALSE(IsZoomed(found));
  EXPECT_FALSE(IsIconic(found));
  SetMaximised(other, window, true);
  XSync(other, False);
  EXPECT_TRUE(IsZoomed(found));
  XUnmapWindow(other, window);
  XSync(other, False);
  EXPECT_TRUE(IsIconic(found));
  XDestroyWindow(other, window);
  XSync(other, False);
  EXPECT_FALSE(IsWindow(found)) << "a window that is gone";
  XCloseDisplay(other);
}

}  // namespace
