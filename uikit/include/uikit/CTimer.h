#pragma once
// A window timer of the thread's main window that broadcasts each tick.
#include "enginebase/CBroadcaster.h"
#include "win32/Message.h"

constexpr LONG kTimerMessage = 40002000;  // first pointer: the timer

class CTimer : public CBroadcaster {
 public:
  // Ids below this are left to dialogs and controls for their own timers.
  static constexpr ULONG kFirstTimerId = 200;

  CTimer() = default;
  ~CTimer() override;

  // Starts ticking every `milliseconds`; an active timer restarts. False, with nothing changed,
  // without a main window; false and inactive when the window timer cannot be set.
  bool Activate(ULONG milliseconds);
  void Deactivate();
  bool IsActive() const { return mHandle != 0; }

  // The id the next activation takes: above every active timer's, and at least 200.
  static ULONG GetFreeTimerId();
  ULONG GetTimerId() const { return mTimerId; }

  void OnTimer();

 private:
  static void TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

  // The active timers in the order of activation.
  static CPointerList sTimerList;

  UINT_PTR mHandle = 0;
  ULONG mTimerId = 0;
};
