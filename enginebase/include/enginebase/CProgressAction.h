#pragma once
// Anything whose progress can be shown: a text, the fraction done and, for the detail level, the
// action of the current step. The texts are the caller's own: the progress dialog reads them from
// its timer while other code uses the scratch texts of the thread.
#include "mfc/CString.h"

class CProgressAction {
 public:
  CProgressAction() = default;
  virtual ~CProgressAction() = default;

  // Empty in the base.
  virtual CString GetText();
  // From 0.0 to 1.0.
  virtual double GetProgress();
  // Owned by this action; null without a detail level.
  virtual CProgressAction* GetChildAction();

  bool HasDetail();
  // Empty without a child.
  CString GetDetailText();
  // 0.0 without a child.
  double GetDetailProgress();
  CString GetDetail(double& progress);
};
