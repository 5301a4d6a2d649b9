#pragma once
// The hidden "Threads" window through which workers hand their updates, broadcasts and ends to
// the UI thread. The workers share one; it lives from the first living worker to the last.
#include <atomic>

#include "mfc/CFrameWnd.h"
#include "uikit/DispatcherMessages.h"

// lParam of each: the worker; a null worker is ignored.
constexpr UINT WM_THREAD_UPDATE = WM_USER + 200;
constexpr UINT WM_THREAD_FINISH = WM_USER + 202;
constexpr UINT WM_THREAD_BROADCAST = WM_USER + 203;  // wParam: the broadcast code

class CWorkerThreadDispatcher : public CFrameWnd {
 public:
  // Every worker joins on construction and leaves on destruction: the first makes the window,
  // the last closes it.
  static void Join();
  static void Leave();
  // The window of the living workers; null when there are none or it could not be made.
  static HWND GetWindow() { return sWindow; }

 protected:
  LRESULT OnThreadUpdate(WPARAM, LPARAM worker);
  LRESULT OnThreadFinish(WPARAM, LPARAM worker);
  LRESULT OnThreadBroadcast(WPARAM code, LPARAM worker);
  LRESULT OnDispatcherClose(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()

 private:
  // Read by the workers' threads; changed on the UI thread only while no worker runs.
  static std::atomic<HWND> sWindow;
  static int sWorkers;  // the living workers; UI thread only
};
