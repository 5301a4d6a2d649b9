/*
 * Keeps a child window in step with its parent's size. SetWindow records both rectangles as the
 * starting point, and Move works out the edges from those rather than from the last position, so
 * rounding errors do not add up. Each edge has its own weight in 256ths: 0 leaves it in place, and
 * 256 moves it by the full growth.
 */
#include "uikit/CWindowLocator.h"

#include <cstdint>

#include "mfc/CWnd.h"
#include "uikit/UWindowsUtils.h"

namespace {

// ⌊size·weight/256⌋ of the 32-bit product, which shifts toward minus infinity.
int Share(int size, WORD weight) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(size) * weight) >> 8;
}

// An edge moved by its share of the growth from `before` to `now`.
int Follow(int edge, int before, int now, WORD weight) { return edge + Share(now, weight) - Share(before, weight); }

}  // namespace

void CWindowLocator::SetWindow(CWnd* window) {
  mWindow = window;
  if (!mWindow) return;
  UWindowsUtils::GetInParentRect(mWindow, &mWindowRect);
  if (HWND parent = ::GetParent(mWindow->GetSafeHwnd())) ::GetClientRect(parent, &mParentRect);
}

void CWindowLocator::Move() {
  HWND parent = mWindow ? ::GetParent(mWindow->GetSafeHwnd()) : nullptr;
  if (!parent) return;
  CRect now;
  ::GetClientRect(parent, &now);
  // With a weight of 128, a parent growing from 400 to 500 moves a left edge at 10 to 10 + 250 -
  // 200 = 60.
  const int left = Follow(mWindowRect.left, mParentRect.Width(), now.Width(), mLeft);
  const int right = Follow(mWindowRect.right, mParentRect.Width(), now.Width(), mRight);
  const int top = Follow(mWindowRect.top, mParentRect.Height(), now.Height(), mTop);
  const int bottom = Follow(mWindowRect.bottom, mParentRect.Height(), now.Height(), mBottom);
  mWindow->MoveWindow(left, top, right - left, bottom - top, TRUE);
}
