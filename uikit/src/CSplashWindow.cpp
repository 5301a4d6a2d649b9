/*
 * Shows a bitmap as a topmost window in the middle of the screen until a timer runs out or the
 * left mouse button is released. Splash must load the bitmap before it creates the window, because
 * OnCreate takes the window's size from it. Both ways of closing go through DestroyWindow, and
 * OnDestroy stops the timer.
 */
#include "uikit/CSplashWindow.h"

#include <memory>

#include "mfc/CPaintDC.h"
#include "uikit/ResourceIds.h"
#include "win32/SystemMetrics.h"

namespace {

constexpr UINT_PTR kSplashTimer = 200;

}  // namespace

BEGIN_MESSAGE_MAP(CSplashWindow, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

bool CSplashWindow::SplashWindow(UINT bitmapId, LONG seconds) {
  auto splash = std::make_unique<CSplashWindow>();
  if (!splash->Splash(bitmapId, seconds)) return false;
  splash.release();  // its window deletes it
  return true;
}

bool CSplashWindow::DefaultSplash() { return SplashWindow(uikit::kSplashBitmapId, 3); }

int CSplashWindow::Splash(UINT bitmapId, LONG seconds) {
  if (!mBitmap.LoadBitmap(bitmapId)) return 0;
  // The size of 40 by 23 is provisional: OnCreate runs inside this call and fits the window to the
  // bitmap.
  if (!CreateEx(WS_EX_TOPMOST, nullptr, "Splash", WS_POPUP | WS_VISIBLE, 0, 0, 40, 23, nullptr, nullptr))
    return 0;
  // Paints at once instead of waiting for the message loop, which may not be running yet during
  // start-up.
  UpdateWindow();
  // The timer belongs to the window, so it can be set only now; 3 seconds become 3000
  // milliseconds.
  mTimer = SetTimer(kSplashTimer, static_cast<UINT>(seconds * 1000), nullptr);
  return 1;
}

BOOL CSplashWindow::PreCreateWindow(CREATESTRUCT& create) {
  if (!CFrameWnd::PreCreateWindow(create)) return FALSE;
  create.style &= ~WS_BORDER;
  create.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}

int CSplashWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  BITMAP size{};
  mBitmap.GetBitmap(&size);
  // Centres the window: a bitmap 400 pixels wide on a screen of 1920 starts at (1920 - 400) / 2 =
  // 760.
  MoveWindow((GetSystemMetrics(SM_CXSCREEN) - size.bmWidth) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.bmHeight) / 2,
             size.bmWidth, size.bmHeight, TRUE);
  return 0;
}

// However the window goes, its timer goes with it.
void CSplashWindow::OnDestroy() {
  if (mTimer) KillTimer(mTimer);
  mTimer = 0;
  CWnd::OnDestroy();
}

void CSplashWindow::OnPaint() {
  CPaintDC dc(this);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  memory.SelectObject(&mBitmap);
  BITMAP size{};
  mBitmap.GetBitmap(&size);
  dc.BitBlt(0, 0, size.bmWidth, size.bmHeight, &memory, 0, 0, SRCCOPY);
}

void CSplashWindow::OnLButtonUp(UINT, POINT) {
  // Default comes first, because destroying the window also deletes this object.
  Default();
  DestroyWindow();
}

void CSplashWindow::OnTimer(UINT_PTR id) {
  if (id == kSplashTimer)
    DestroyWindow();
  else
    Default();
}


