#pragma once
// Anything whose progress can be shown: a text, the fraction done and, for the detail level, the
// action of the current step.

class CProgressAction {
 public:
  CProgressAction() = default;
  virtual ~CProgressAction() = default;

  // A scratch text (UStringBuffer); empty in the base.
  virtual char* GetText();
  // From 0.0 to 1.0.
  virtual double GetProgress();
  // Owned by this action; null without a detail level.
  virtual CProgressAction* GetChildAction();

  bool HasDetail();
  // Null without a child.
  char* GetDetailText();
  // 0.0 without a child.
  double GetDetailProgress();
  char* GetDetail(double& progress);
};
