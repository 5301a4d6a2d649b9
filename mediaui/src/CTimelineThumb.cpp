/*
 * Draws the timeline's skinned thumb and turns mouse presses, moves and releases into drag
 * messages for its listeners. It does not move itself; the listener does that.
 */
#include "mediaui/CTimelineThumb.h"

#include "mfc/CPaintDC.h"

BEGIN_MESSAGE_MAP(CTimelineThumb, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CTimelineThumb::LoadImage(CBitmap& bitmap) {
  CSkinObject::LoadImage(bitmap);
  ShapeWindow(*this);
}

void CTimelineThumb::OnLButtonDown(UINT, POINT) {
  Broadcast(kThumbDragStartMessage, nullptr, nullptr);
  Default();
}

void CTimelineThumb::OnMouseMove(UINT flags, POINT) {
  // The flags must equal MK_LBUTTON, so a move with Shift or Ctrl also held sends no message.
  if (flags == MK_LBUTTON) Broadcast(kThumbDraggingMessage, nullptr, nullptr);
  Default();
}

void CTimelineThumb::OnLButtonUp(UINT, POINT) {
  Broadcast(kThumbDragStopMessage, nullptr, nullptr);
  Default();
}

void CTimelineThumb::OnPaint() {
  CPaintDC dc(this);
  if (!Load()) return;
  TransparentBitBlt(&dc, 0, 0, static_cast<int>(GetWidth()), static_cast<int>(GetHeight()), &GetMemoryDc(), 0, 0);
}
