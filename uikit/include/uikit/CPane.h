#pragma once
// A plain child window, the base of panes that are not dialogs: it clips its children.
#include "mfc/CWnd.h"

class CPane : public CWnd {
 protected:
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
};
