#include "enginebase/CProgressAction.h"

#include "enginebase/UStringBuffer.h"

char* CProgressAction::GetText() { return UStringBuffer::Text(""); }

double CProgressAction::GetProgress() { return 0.0; }

CProgressAction* CProgressAction::GetChildAction() { return nullptr; }

bool CProgressAction::HasDetail() { return GetChildAction() != nullptr; }

char* CProgressAction::GetDetailText() {
  CProgressAction* child = GetChildAction();
  return child ? child->GetText() : nullptr;
}

double CProgressAction::GetDetailProgress() {
  CProgressAction* child = GetChildAction();
  return child ? child->GetProgress() : 0.0;
}

char* CProgressAction::GetDetail(double& progress) {
  progress = GetDetailProgress();
  return GetDetailText();
}
