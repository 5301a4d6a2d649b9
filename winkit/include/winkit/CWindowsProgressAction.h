#pragma once
// A progress action that times itself: the whole seconds since its work began and the seconds
// left at the pace so far, for itself and for its detail level.
#include <atomic>

#include "enginebase/CProgressAction.h"
#include "win32/Types.h"

class CWindowsProgressAction : public CProgressAction {
 public:
  CWindowsProgressAction() = default;
  ~CWindowsProgressAction() override = default;

  // The work begins now.
  virtual void StartProgress();
  // Whole seconds since StartProgress; before the first one, since start-up.
  virtual double GetPassedTime();
  // (1 - progress) x passed / progress in whole seconds, rounded; 0 until some progress is made.
  virtual double GetEstimateTime();
  // The same of the child action; 0 without a timed child.
  virtual double GetDetailPassedTime();
  virtual double GetDetailEstimateTime();

 private:
  CWindowsProgressAction* GetTimedChild();

  // A worker may restart its timing on its own thread while the UI thread reads it.
  std::atomic<DWORD> mStartTick{0};
};
