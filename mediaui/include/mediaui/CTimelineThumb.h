#pragma once
// The thumb of a timeline: a small child window in the shape of its skin's bitmap that tells its
// broadcaster's listeners when the left button goes down on it, when the pointer moves with the
// left button alone held, and when the button comes up.
#include "enginebase/CBroadcaster.h"
#include "mfc/CWnd.h"
#include "mfc/MessageMap.h"
#include "uikit/CSkinObject.h"

constexpr LONG kThumbDragStartMessage = 6683232;
constexpr LONG kThumbDraggingMessage = 6683233;
constexpr LONG kThumbDragStopMessage = 6683234;

class CTimelineThumb : public CWnd, public CSkinObject, public CBroadcaster {
 public:
  CTimelineThumb() = default;

  // The window takes the bitmap's shape.
  void LoadImage(CBitmap& bitmap) override;

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};
