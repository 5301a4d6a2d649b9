/*
 * Tries the window helpers on a host window and its children: reading rectangles, aligning,
 * replacing, setting texts, following a resize and locking updates. The tests typically make
 * children with MakeChild, let a helper act and read the result with InParent, in the host's
 * client coordinates. The address test at the end needs no window: it turns text into a 32-bit
 * number and such a number back into text.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocatorCases.h"
#include "mfc/CWnd.h"
#include "uikit/CWindowLocator.h"
#include "uikit/StWindowUpdate.h"
#include "uikit/UIpUtils.h"
#include "uikit/UWindowsUtils.h"

namespace {

// A top-level host at (100, 50) with child windows, headless: the window core alone.
class WindowUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mHost.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr)); }
  void TearDown() override { mHost.DestroyWindow(); }

  // A child of the host at a rectangle of its client area.
  void MakeChild(CWnd& child, const CRect& rect) {
    ASSERT_TRUE(child.CreateControl(nullptr, "", WS_VISIBLE, rect, &mHost, 0));
  }
  static CRect InParent(CWnd& window) {
    CRect rect;
    EXPECT_TRUE(UWindowsUtils::GetInParentRect(&window, &rect));
    return rect;
  }

  CWnd mHost;
};

TEST_F(WindowUtilsTest, RectanglesAreInTheParentsClientAreaOrOnTheScreen) {
  CWnd child;
  MakeChild(child, {10, 20, 60, 45});
  EXPECT_EQ(InParent(child), CRect(10, 20, 60, 45));
  // The host has no parent, so its rectangle is on the screen: 100 + 200 = 300 and 50 + 100 = 150.
  EXPECT_EQ(InParent(mHost), CRect(100, 50, 300, 150));
  CRect untouched(1, 2, 3, 4);
  EXPECT_FALSE(UWindowsUtils::GetInParentRect(nullptr, &untouched));
  EXPECT_EQ(untouched, CRect(1, 2, 3, 4));
}

TEST_F(WindowUtilsTest, AlignmentLinesUpOneEdgeAndKeepsTheSize) {
  const struct {
    // The window is 20 x 10. Aligned right, its right edge goes to the reference's 130 and its
    // left to 110; aligned at the bottom, it spans 80 to 90. The values 0 and 9 name no edge: the
    // window stays where it is, yet the call still returns true.
    int align;
    CRect moved;
  } cases[] = {
      {kAlignLeft, {30, 60, 50, 70}},  {kAlignRight, {110, 60, 130, 70}}, {kAlignTop, {5, 40, 25, 50}},
      {kAlignBottom, {5, 80, 25, 90}}, {0, {5, 60, 25, 70}},               {9, {5, 60, 25, 70}},
  };
  for (const auto& c : cases) {
    CWnd reference, window;
    MakeChild(reference, {30, 40, 130, 90});
    MakeChild(window, {5, 60, 25, 70});
    EXPECT_TRUE(UWindowsUtils::AlignWindow(&reference, &window, static_cast<EAlignWindow>(c.align)));
    EXPECT_EQ(InParent(window), c.moved) << "align " << c.align;
    EXPECT_FALSE(UWindowsUtils::AlignWindow(nullptr, &window, kAlignLeft));
    EXPECT_FALSE(UWindowsUtils::AlignWindow(&reference, nullptr, kAlignLeft));
    reference.DestroyWindow();
    window.DestroyWindow();
  }
}

TEST_F(WindowUtilsTest, AReplacedPlaceholderHidesAndTheWindowTakesItsPlace) {
  CWnd window, placeholder;
  MakeChild(window, {0, 0, 10, 10});
  // Hidden first, so that being visible afterwards is the work of ReplaceWindow.
  window.ShowWindow(SW_HIDE);
  MakeChild(placeholder, {40, 30, 90, 60});
  UWindowsUtils::ReplaceWindow(&window, &placeholder);
  EXPECT_EQ(InParent(window), CRect(40, 30, 90, 60));
  EXPECT_TRUE(window.IsWindowVisible());
  EXPECT_FALSE(placeholder.IsWindowVisible());
  UWindowsUtils::ReplaceWindow(nullptr, &placeholder);
  UWindowsUtils::ReplaceWindow(&window, nullptr);
  UWindowsUtils::ShowWindow(nullptr, true);
  UWindowsUtils::EnableWindow(nullptr, true);
  UWindowsUtils::EnableWindow(&window, false);
  EXPECT_FALSE(window.IsWindowEnabled());
}

// Counts the texts a window is given.
class CTextCounter : public CWnd {
 public:
  int sets = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETTEXT) ++sets;
    // The message goes on to the base class, which stores the text; otherwise the window would
    // hold nothing to compare the next text with.
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(WindowUtilsTest, AnUnchangedTextIsNotSetAgain) {
  CTextCounter window;
  MakeChild(window, {0, 0, 10, 10});
  // Creating the window may set a text by itself, so the counts below start from here.
  const int made = window.sets;
  UWindowsUtils::SetWindowTextA(&window, "");
  UWindowsUtils::SetWindowTextA(&window, nullptr);
  EXPECT_EQ(window.sets, made);
  UWindowsUtils::SetWindowTextA(&window, "Converting...");
  UWindowsUtils::SetWindowTextA(&window, "Converting...");
  EXPECT_EQ(window.sets, made + 1);
  UWindowsUtils::SetWindowTextA(&window, "");
  EXPECT_EQ(window.sets, made + 2);
  UWindowsUtils::SetWindowTextA(nullptr, "x");
}

TEST_F(WindowUtilsTest, LocatedEdgesFollowTheirShareOfTheParentsGrowth) {
  for (const SLocatorCase& c : kLocatorCases) {
    mHost.MoveWindow(100, 50, c.before.cx, c.before.cy);
    CWnd child;
    MakeChild(child, c.window);
    CWindowLocator locator;
    // The locator gets its window and shares while the host still has its old size, so that there
    // is a growth to follow when Move is called.
    locator.SetWindow(&child);
    locator.SetLeft(c.left);
    locator.SetRight(c.right);
    locator.SetTop(c.top);
    locator.SetBottom(c.bottom);
    mHost.MoveWindow(100, 50, c.after.cx, c.after.cy);
    locator.Move();
    EXPECT_EQ(InParent(child), c.placed) << c.what;
    child.DestroyWindow();
  }
}

TEST_F(WindowUtilsTest, ALocatorWithoutAWindowOrParentMovesNothing) {
  CWindowLocator empty;
  empty.Move();
  CWindowLocator topLevel;
  topLevel.SetWindow(&mHost);
  // A share for the right edge would matter to a child, but the host has no parent that could
  // grow. Its right edge stays at the 100 + 400 = 500 that MoveWindow gave it.
  topLevel.SetRight(256);
  mHost.MoveWindow(100, 50, 400, 100);
  topLevel.Move();
  EXPECT_EQ(InParent(mHost), CRect(100, 50, 500, 150));
}

TEST_F(WindowUtilsTest, NestedUpdateLocksEndWithTheInnerGuard) {
  CWnd a, b, c;
  MakeChild(a, {0, 0, 10, 10});
  MakeChild(b, {0, 0, 10, 10});
  MakeChild(c, {0, 0, 10, 10});
  {
    const StWindowUpdate outer(&a);
    // Windows keeps a single update lock, and unlocking names no window. The end of the inner
    // guard therefore releases the lock that the outer one took on a, and c can have it while the
    // outer guard is still alive.
    EXPECT_FALSE(c.LockWindowUpdate()) << "the outer guard holds the one lock";
    { const StWindowUpdate inner(&b); }
    EXPECT_TRUE(c.LockWindowUpdate()) << "the inner guard's end released it";
    c.UnlockWindowUpdate();
    const StWindowUpdate none(nullptr);
  }
  EXPECT_TRUE(c.LockWindowUpdate());
  c.UnlockWindowUpdate();
}

TEST(UIpUtils, AddressesReadAsTheirBytesMostSignificantFirst) {
  const struct {
    const char* text;
    ULONG value;
  } cases[] = {
      {"192.168.1.20", 0xC0A80114}, {"10.1", 0x0A010000}, {"", 0},       {"a.b.c.d", 0},
      {"256.-1.7x.1", 0x00FF0701},  {" 1.2.3.4.5", 0x01020304},        {"99999999999999999999.1", 0xFF010000},
  };
  for (const auto& c : cases) EXPECT_EQ(UIpUtils::ParseIpAddress(c.text), c.value) << c.text;
  EXPECT_EQ(UIpUtils::ParseIpAddress(nullptr), 0u);
  EXPECT_EQ(std::string(UIpUtils::FormatIpAddress(0xC0A80114)), "192.168.1.20");
  EXPECT_EQ(std::string(UIpUtils::FormatIpAddress(0xFFFFFFFF)), "255.255.255.255");
}

}  // namespace
