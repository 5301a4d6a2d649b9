#pragma once
// The whole screen frozen under a borderless dialog, on which the user drags out a rectangle:
// the dialog takes a picture of the screen (without the cursor) when it opens, shows it, and ends
// with IDOK at the release of the left button. A drag gives the dragged rectangle; a release
// without a press in the dialog gives the whole screen. Escape ends it with IDCANCEL.
#include <memory>

#include "mfc/CDialog.h"
#include "uikit/StSelectCursor.h"
#include "winkit/CDragIndicator.h"
#include "winkit/CScreenCapture.h"

class CDesktopDialog : public CDialog {
 public:
  explicit CDesktopDialog(CWnd* parent = nullptr);
  ~CDesktopDialog() override;

  // The chosen rectangle in screen pixels.
  unsigned short GetX() const { return mX; }
  unsigned short GetY() const { return mY; }
  unsigned short GetWidth() const { return mWidth; }
  unsigned short GetHeight() const { return mHeight; }

  // Takes the mouse (once).
  void StartTracking();
  // Takes the rectangle off the screen and ends the drag.
  void Reset();

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnLButtonDown(UINT keys, CPoint point);
  void OnLButtonUp(UINT keys, CPoint point);
  void OnMouseMove(UINT keys, CPoint point);
  void OnPaint();
  BOOL OnEraseBkgnd(HDC dc);
  DECLARE_MESSAGE_MAP()

 private:
  // The client point on the screen.
  CPoint OnScreen(CPoint point) const;
  void StopTracking();

  CScreenCapture mCapture;
  std::unique_ptr<StSelectCursor> mSelectCursor;
  bool mTracking = false;
  std::unique_ptr<CDragIndicator> mIndicator;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
};
