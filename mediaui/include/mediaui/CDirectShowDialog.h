#pragma once
// A dialog that uses the media runtime while it is open: COM stays initialised for its lifetime.
#include "mfc/CDialog.h"
#include "uikit/StDirectShow.h"

class CDirectShowDialog : public CDialog {
 public:
  CDirectShowDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

 private:
  StDirectShow mComGuard;
};
