#pragma once
// A small button-like window the user drags onto another window (the program's or another
// program's): while the button is down the window under the cursor is outlined on the screen,
// and at its release that window is picked and announced.
#include <memory>

#include "enginebase/CBroadcaster.h"
#include "uikit/CTooltipWindow.h"
#include "winkit/CDragIndicator.h"

// First pointer: the picker; second null. The listener reads GetWindow().
constexpr LONG kWindowPickedMessage = 88433342;

class CWindowPicker : public CTooltipWindow, public CBroadcaster {
 public:
  // Loads the picker's face and its drag cursor from this library.
  CWindowPicker();
  // Resets; the face and the cursor go.
  ~CWindowPicker() override;

  // Shows the drag cursor and takes the mouse (once); outlines the window under the cursor.
  void StartTracking();
  // Takes the outline off the screen.
  void Reset();
  // The window at the screen point is picked, and outlined unless it is maximised.
  void ProcessDrag(POINT screen);
  // The picked window; null before a pick.
  using CTooltipWindow::GetWindow;
  HWND GetWindow() const { return mPicked; }

 protected:
  void OnLButtonDown(UINT keys, CPoint point);
  void OnLButtonUp(UINT keys, CPoint point);
  void OnMouseMove(UINT keys, CPoint point);
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CPoint OnScreen(CPoint client) const;

  HICON mIcon;
  HCURSOR mCursor;
  HCURSOR mPreviousCursor = nullptr;
  bool mDragging = false;
  std::unique_ptr<CDragIndicator> mIndicator;
  HWND mPicked = nullptr;
};
