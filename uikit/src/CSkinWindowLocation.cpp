/*
 * Ties a stored location to a window: SetWindow reads the window's present place into the base
 * class, and Load moves the window to the place read from the skin.
 */
#include "uikit/CSkinWindowLocation.h"

void CSkinWindowLocation::SetWindow(CWnd* window) {
  mWindow = window;
  GetWindowInfo();
}

void CSkinWindowLocation::GetWindowInfo() {
  if (!mWindow || !mWindow->GetSafeHwnd()) return;
  RECT place{};
  mWindow->GetWindowRect(&place);
  // GetWindowRect gives screen coordinates, but MoveWindow expects a child's place relative to its
  // parent.
  if (CWnd* parent = mWindow->GetParent()) parent->ScreenToClient(&place);
  SetLeft(static_cast<ULONG>(place.left));
  SetTop(static_cast<ULONG>(place.top));
  SetWidth(static_cast<ULONG>(place.right - place.left));
  SetHeight(static_cast<ULONG>(place.bottom - place.top));
}

bool CSkinWindowLocation::Load() {
  if (!mWindow || !mWindow->GetSafeHwnd() || !CSkinLocation::Load()) return false;
  mWindow->MoveWindow(static_cast<int>(GetLeft()), static_cast<int>(GetTop()), static_cast<int>(GetWidth()),
                      static_cast<int>(GetHeight()), TRUE);
  return true;
}
