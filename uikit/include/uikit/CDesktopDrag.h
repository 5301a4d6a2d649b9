#pragma once
// A plain window on which the user drags a rectangle across the screen (drawn over every window)
// with nothing reported: the release ends the drag and takes the rectangle away.
#include <memory>

#include "mfc/CWnd.h"
#include "winkit/CDragIndicator.h"

class CDesktopDrag : public CWnd {
 public:
  CDesktopDrag() = default;
  ~CDesktopDrag() override;

  // Takes the mouse (once).
  void StartTracking();
  // Takes the rectangle off the screen and ends the drag.
  void Reset();

 protected:
  void OnLButtonDown(UINT keys, CPoint point);
  void OnLButtonUp(UINT keys, CPoint point);
  void OnMouseMove(UINT keys, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void DragTo(CPoint client);

  bool mTracking = false;
  std::unique_ptr<CDragIndicator> mIndicator;
};
