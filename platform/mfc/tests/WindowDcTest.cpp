#include <gtest/gtest.h>

#include <vector>

#include "mfc/CClientDC.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CPaintDC.h"
#include "mfc/CWaitCursor.h"
#include "mfc/CWindowDC.h"
#include "win32/WindowBackend.h"
#include "win32/Windows.h"

namespace {

// Headless, but keeping what the window core hands over to be shown.
class CRecordingBackend : public CWindowBackend {
 public:
  struct SShown {
    HWND window;
    bool painting;
    RECT area;
    COLORREF centre;  // the picture's colour at the middle of the area
  };
  std::vector<SShown> shown;
  std::vector<HCURSOR> cursors;

  void PresentPixels(HWND window, void* context, const SWindowPixels& pixels) override {
    const RECT& a = pixels.area;
    const BYTE* pixel = pixels.bits +
                        (static_cast<std::size_t>((a.top + a.bottom) / 2) * pixels.width + (a.left + a.right) / 2) * 4;
    shown.push_back({window, context != nullptr, a, RGB(pixel[2], pixel[1], pixel[0])});
  }
  void* BeginPaintContext(HWND) override { return this; }
  void CursorChanged(HCURSOR cursor) override { cursors.push_back(cursor); }
};

class ScopedBackend {
 public:
  explicit ScopedBackend(CWindowBackend& backend) { SetWindowBackend(&backend); }
  ~ScopedBackend() { SetWindowBackend(nullptr); }
};

constexpr COLORREF kInk = RGB(20, 40, 200);

// A window that paints its update area blue and writes a line of text.
class CPaintedWindow : public CFrameWnd {
 public:
  void PostNcDestroy() override {}
  SIZE textSize{};

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(&dc.m_ps.rcPaint, kInk);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    textSize = dc.GetTextExtent("Converting", 10);
    dc.TextOut(2, 2, "Converting", 10);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWindow, CFrameWnd)
LX_MESSAGE_ENTRY(WM_PAINT, self->OnPaint(); return 0)
END_MESSAGE_MAP()

TEST(WindowDcTest, APaintDrawsOnTheWindowsPictureAndShowsItsUpdateArea) {
  CRecordingBackend backend;
  ScopedBackend installed(backend);
  CPaintedWindow window;
  ASSERT_TRUE(window.Create(nullptr, "Painted", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100}));
  window.UpdateWindow();
  ASSERT_FALSE(backend.shown.empty());
  EXPECT_TRUE(backend.shown.back().painting);
  EXPECT_EQ(backend.shown.back().centre, kInk);
  EXPECT_GT(window.textSize.cx, 0);

  // The picture stays between paints: a client DC draws over it and shows the whole client area.
  const RECT part{10, 50, 30, 70};
  {
    CClientDC dc(&window);
    EXPECT_EQ(dc.GetPixel(100, 50), kInk);
    dc.FillSolidRect(&part, RGB(0, 200, 0));
    // White text landed on the blue somewhere in its box.
    bool lit = false;
    for (int y = 2; y < 2 + window.textSize.cy && !lit; ++y)
      for (int x = 2; x < 2 + window.textSize.cx && !lit; ++x) lit = dc.GetPixel(x, y) == RGB(255, 255, 255);
    EXPECT_TRUE(lit);
  }
  EXPECT_FALSE(backend.shown.back().painting);
  EXPECT_EQ(backend.shown.back().area.right, 200);
  EXPECT_EQ(backend.shown.back().area.bottom, 100);

  // Only the invalidated part is painted and shown again.
  backend.shown.clear();
  window.InvalidateRect(&part, FALSE);
  window.UpdateWindow();
  ASSERT_EQ(backend.shown.size(), 1u);
  EXPECT_EQ(backend.shown[0].area.left, part.left);
  EXPECT_EQ(backend.shown[0].area.bottom, part.bottom);
  EXPECT_EQ(backend.shown[0].centre, kInk);
  window.DestroyWindow();
}

TEST(WindowDcTest, DcsAreForTheirOwnWindowOnly) {
  CPaintedWindow window;
  ASSERT_TRUE(window.Create(nullptr, "Painted", WS_OVERLAPPEDWINDOW, {0, 0, 50, 50}));
  HDC dc = GetDC(window.GetSafeHwnd());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WindowFromDC(dc), window.GetSafeHwnd());
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);  // not the window it belongs to
  EXPECT_EQ(ReleaseDC(window.GetSafeHwnd(), dc), 1);
  EXPECT_EQ(ReleaseDC(window.GetSafeHwnd(), dc), 0);  // already gone
  {
    CWindowDC whole(&window);
    EXPECT_EQ(whole.GetPixel(25, 25), GetSysColor(COLOR_BTNFACE));  // a new picture: the face colour
  }
  // A DC without a window measures text but shows nothing.
  HDC measuring = GetDC(nullptr);
  SIZE size{};
  GetTextExtentPoint32A(measuring, "abc", 3, &size);
  EXPECT_GT(size.cx, 0);
  EXPECT_EQ(ReleaseDC(nullptr, measuring), 1);
  window.DestroyWindow();
}

TEST(WindowDcTest, ALockedWindowIsNotPaintedUntilItsLockEnds) {
  CRecordingBackend backend;
  ScopedBackend installed(backend);
  CPaintedWindow window, other;
  ASSERT_TRUE(window.Create(nullptr, "Locked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 80, 60}));
  ASSERT_TRUE(other.Create(nullptr, "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 80, 60}));
  DispatchPendingMessages();
  backend.shown.clear();

  ASSERT_TRUE(window.LockWindowUpdate());
  EXPECT_FALSE(other.LockWindowUpdate());  // one window at a time
  window.Invalidate();
  window.UpdateWindow();
  DispatchPendingMessages();
  { CClientDC dc(&window); }  // what a DC of the locked window drew is not shown
  EXPECT_TRUE(backend.shown.empty());

  other.UnlockWindowUpdate();  // ends the lock, whoever holds it
  DispatchPendingMessages();
  ASSERT_EQ(backend.shown.size(), 1u);
  EXPECT_EQ(backend.shown[0].window, window.GetSafeHwnd());
  EXPECT_TRUE(backend.shown[0].painting);
  window.DestroyWindow();
  other.DestroyWindow();
}

TEST(WindowDcTest, AWindowOwnsItsRegionAndHandsOutCopies) {
  CPaintedWindow window;
  ASSERT_TRUE(window.Create(nullptr, "Shaped", WS_OVERLAPPEDWINDOW, {0, 0, 80, 60}));
  CRgn copy;
  copy.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(window.GetWindowRgn(copy), ERROR);
  HRGN first = CreateRectRgn(2, 2, 40, 30);
  EXPECT_TRUE(window.SetWindowRgn(first, FALSE));
  EXPECT_NE(window.GetWindowRgn(copy), ERROR);
  RECT box{};
  copy.GetRgnBox(&box);
  EXPECT_EQ(box.right, 40);
  HRGN second = CreateRectRgn(0, 0, 10, 10);
  window.SetWindowRgn(second, FALSE);
  EXPECT_FALSE(DeleteObject(first));  // the window deleted the region it let go
  window.DestroyWindow();
  EXPECT_FALSE(DeleteObject(second));  // and the one it had when it went
}

TEST(CWaitCursorTest, NestedGuardsGiveBackTheCursorTheyFound) {
  CRecordingBackend backend;
  ScopedBackend installed(backend);
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  {
    CWaitCursor outer;
    EXPECT_EQ(GetStandardCursorId(GetCursor()), GetStandardCursorId(LoadCursorA(nullptr, IDC_WAIT)));
    {
      CWaitCursor inner;
      SetCursor(LoadCursorA(nullptr, IDC_IBEAM));  // something showed its own meanwhile
      inner.Restore();
      EXPECT_EQ(GetStandardCursorId(GetCursor()), 32514);
    }
    EXPECT_EQ(GetStandardCursorId(GetCursor()), 32514);
  }
  EXPECT_EQ(GetCursor(), arrow);
  ASSERT_FALSE(backend.cursors.empty());
  EXPECT_EQ(backend.cursors.back(), arrow);
}

}  // namespace
