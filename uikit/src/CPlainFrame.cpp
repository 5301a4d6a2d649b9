/*
 * A frame window without border or client edge; both are stripped after the base call, because
 * CFrameWnd adds the client edge itself.
 */
#include "uikit/CPlainFrame.h"

BOOL CPlainFrame::PreCreateWindow(CREATESTRUCT& create) {
  if (!CFrameWnd::PreCreateWindow(create)) return FALSE;
  create.style = (create.style | WS_CLIPCHILDREN) & ~WS_BORDER;
  create.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}
