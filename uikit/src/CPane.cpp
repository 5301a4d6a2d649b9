/*
 * Adds child clipping to the window style before creation, so the window's own painting leaves its
 * children alone.
 */
#include "uikit/CPane.h"

BOOL CPane::PreCreateWindow(CREATESTRUCT& create) {
  create.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(create);
}
