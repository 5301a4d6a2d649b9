#include "winkit/CWindowsProgressAction.h"

#include <cmath>

#include "win32/Time.h"

void CWindowsProgressAction::StartProgress() { mStartTick = GetTickCount(); }

double CWindowsProgressAction::GetPassedTime() {
  // Modulo 2^32, so a tick count that wraps during the work does no harm.
  const DWORD elapsed = GetTickCount() - mStartTick;
  return static_cast<double>(elapsed / 1000);
}

double CWindowsProgressAction::GetEstimateTime() {
  const double passed = GetPassedTime();
  const double progress = GetProgress();
  // Nothing to extrapolate from yet; also keeps a negative or undefined progress out.
  if (!(progress > 0.0)) return 0.0;
  return std::trunc((1.0 - progress) * passed / progress + 0.5);
}

double CWindowsProgressAction::GetDetailPassedTime() {
  CWindowsProgressAction* child = GetTimedChild();
  return child ? child->GetPassedTime() : 0.0;
}

double CWindowsProgressAction::GetDetailEstimateTime() {
  CWindowsProgressAction* child = GetTimedChild();
  return child ? child->GetEstimateTime() : 0.0;
}

// A child that keeps no time has none to tell.
CWindowsProgressAction* CWindowsProgressAction::GetTimedChild() {
  return dynamic_cast<CWindowsProgressAction*>(GetChildAction());
}
