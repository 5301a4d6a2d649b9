#pragma once
// Keeps one child placed while its parent is resized: each edge follows a weight, in 1/256, of
// the parent's growth (0 keeps the edge where it was, 256 keeps its distance to the parent's
// right or bottom side, 128 moves it by half).
#include "mfc/CRect.h"
#include "win32/Types.h"

class CWnd;

class CWindowLocator {
 public:
  CWindowLocator() = default;
  CWindowLocator(const CWindowLocator&) = delete;
  CWindowLocator& operator=(const CWindowLocator&) = delete;
  virtual ~CWindowLocator() = default;

  // Records the window's rectangle in its parent and the parent's client rectangle now: call it
  // once the parent has its first size.
  void SetWindow(CWnd* window);
  void SetLeft(WORD weight) { mLeft = weight; }
  void SetRight(WORD weight) { mRight = weight; }
  void SetTop(WORD weight) { mTop = weight; }
  void SetBottom(WORD weight) { mBottom = weight; }

  // Places the window for the parent's present size; nothing without a window or a parent.
  void Move();

 private:
  CWnd* mWindow = nullptr;
  CRect mParentRect;
  CRect mWindowRect;
  WORD mLeft = 0;
  WORD mRight = 100;
  WORD mTop = 0;
  WORD mBottom = 100;
};
