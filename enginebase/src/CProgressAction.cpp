/*
 * Supplies neutral defaults for text, progress and child, and takes every detail value from the
 * child action, so without a child the detail text is empty and the detail progress is 0.
 */
#include "enginebase/CProgressAction.h"

CString CProgressAction::GetText() { return CString(); }

double CProgressAction::GetProgress() { return 0.0; }

CProgressAction* CProgressAction::GetChildAction() { return nullptr; }

bool CProgressAction::HasDetail() { return GetChildAction() != nullptr; }

CString CProgressAction::GetDetailText() {
  CProgressAction* child = GetChildAction();
  return child ? child->GetText() : CString();
}

double CProgressAction::GetDetailProgress() {
  CProgressAction* child = GetChildAction();
  return child ? child->GetProgress() : 0.0;
}

CString CProgressAction::GetDetail(double& progress) {
  progress = GetDetailProgress();
  return GetDetailText();
}
