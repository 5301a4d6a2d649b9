#pragma once
// A frame window without border and client edge, for programs that want a bare frame.
#include "mfc/CFrameWnd.h"

class CPlainFrame : public CFrameWnd {
 protected:
  // Adds WS_CLIPCHILDREN; takes WS_BORDER and WS_EX_CLIENTEDGE away.
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
};
