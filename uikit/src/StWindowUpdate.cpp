/*
 * Holds back a window's drawing for a scope; a null window is allowed.
 */
#include "uikit/StWindowUpdate.h"

#include "mfc/CWnd.h"

StWindowUpdate::StWindowUpdate(CWnd* window) : mWindow(window) {
  if (mWindow) mWindow->LockWindowUpdate();
}

StWindowUpdate::~StWindowUpdate() {
  if (mWindow) mWindow->UnlockWindowUpdate();
}
