/*
 * Draws a focus rectangle on the screen while the mouse drags. DrawFocusRect inverts pixels, so
 * drawing the same rectangle again removes it; mDrawn tells which state the screen is in. The
 * corners may therefore change only after Undraw.
 */
#include "winkit/CDragIndicator.h"

#include <algorithm>

CDragIndicator::CDragIndicator(HWND window) : mWindow(window), mDisplay(CreateDCA("DISPLAY", nullptr, nullptr, nullptr)) {}

CDragIndicator::~CDragIndicator() { DeleteDC(mDisplay); }

bool CDragIndicator::GetDrawRect(RECT& rect) const {
  if (!mStarted) return false;
  // Dragging up or left still gives an ordered rectangle: (50, 80) to (20, 100) becomes 20, 80,
  // 50, 100.
  rect = {std::min(mAnchorX, mCurrentX), std::min(mAnchorY, mCurrentY), std::max(mAnchorX, mCurrentX),
          std::max(mAnchorY, mCurrentY)};
  return true;
}

bool CDragIndicator::DrawFocus() {
  RECT rect{};
  return GetDrawRect(rect) && DrawFocusRect(mDisplay, &rect);
}

void CDragIndicator::Draw() {
  if (mStarted && !mDrawn && DrawFocus()) mDrawn = true;
}

void CDragIndicator::Undraw() {
  if (mDrawn && DrawFocus()) mDrawn = false;
}

void CDragIndicator::Drag(short x, short y) {
  // The first point only sets the anchor; nothing is drawn yet.
  if (!mStarted) {
    mAnchorX = mCurrentX = x;
    mAnchorY = mCurrentY = y;
    mStarted = true;
    return;
  }
  Undraw();
  mCurrentX = x;
  mCurrentY = y;
  Draw();
}

void CDragIndicator::Move(short left, short top, short right, short bottom) {
  Undraw();
  mAnchorX = left;
  mAnchorY = top;
  mCurrentX = right;
  mCurrentY = bottom;
  mStarted = true;
  Draw();
}
