/*
 * Drags a rectangle over the desktop from a window that has captured the mouse. Tracking must be
 * started first, or a press does nothing. The press creates the indicator, moves update it, and
 * the release removes it and ends tracking.
 */
#include "uikit/CDesktopDrag.h"

BEGIN_MESSAGE_MAP(CDesktopDrag, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CDesktopDrag::~CDesktopDrag() { Reset(); }

void CDesktopDrag::StartTracking() {
  if (mTracking) return;
  SetCapture();
  mTracking = true;
}

void CDesktopDrag::Reset() {
  if (mIndicator) mIndicator->Undraw();
  mIndicator.reset();
}

// Needs a live indicator, which the button and move handlers check for or create first.
void CDesktopDrag::DragTo(CPoint client) {
  ClientToScreen(&client);
  mIndicator->Drag(static_cast<short>(client.x), static_cast<short>(client.y));
}

void CDesktopDrag::OnLButtonDown(UINT, CPoint point) {
  if (!mTracking || mIndicator) return;
  mIndicator = std::make_unique<CDragIndicator>(::GetDesktopWindow());
  DragTo(point);
}

void CDesktopDrag::OnMouseMove(UINT, CPoint point) {
  if (mIndicator) DragTo(point);
}

void CDesktopDrag::OnLButtonUp(UINT, CPoint point) {
  if (!mIndicator) return;
  DragTo(point);
  Reset();
  if (mTracking) ::ReleaseCapture();
  mTracking = false;
}
