#pragma once
// The rubber band the user drags across the screen to choose an area: a dotted rectangle drawn
// on the display itself with XOR, so that drawing it again erases it.
#include "win32/Gdi.h"

class CDragIndicator {
 public:
  // The owner window is kept, not drawn on; the display's DC lives as long as the indicator.
  explicit CDragIndicator(HWND window);
  virtual ~CDragIndicator();
  CDragIndicator(const CDragIndicator&) = delete;
  CDragIndicator& operator=(const CDragIndicator&) = delete;

  // The rectangle between the anchor and the current point, normalised; false before an anchor.
  bool GetDrawRect(RECT& rect) const;
  // Show it once; take it away once.
  void Draw();
  void Undraw();
  // The first call sets the anchor; each later one moves the current point there.
  void Drag(short x, short y);
  // Anchor and current point at once, drawn.
  void Move(short left, short top, short right, short bottom);

 private:
  bool DrawFocus();

  const HWND mWindow;
  const HDC mDisplay;
  short mAnchorX = 0, mAnchorY = 0, mCurrentX = 0, mCurrentY = 0;
  bool mStarted = false;
  bool mDrawn = false;
};
