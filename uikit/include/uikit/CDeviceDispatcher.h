#pragma once
// The hidden "Devices" window: queues capture-device arrivals and removals and hands them out
// one per 500 ms tick as kDeviceEventMessage. It registers for capture-device notifications
// through "user32.dll" when a module of that name is there; no module of this platform is, so it
// then hears only what reaches it as WM_DEVICECHANGE.
#include "enginebase/CBroadcaster.h"
#include "enginebase/CHandle.h"
#include "mfc/CFrameWnd.h"
#include "win32/DeviceNotify.h"
#include "win32/Sync.h"

constexpr LONG kDeviceEventMessage = 77884523;  // first pointer: the event code; second: the record

class CDeviceDispatcher : public CFrameWnd {
 public:
  static constexpr UINT_PTR kDrainTimerId = 200;
  static constexpr UINT kDrainPeriod = 500;

  CDeviceDispatcher();
  ~CDeviceDispatcher() override;

  // Creates the hidden window, which registers for notifications.
  BOOL CreateDispatcherWindow();
  CBroadcaster& GetBroadcaster() { return mBroadcaster; }

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnClose();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  BOOL OnDeviceChange(UINT eventType, DWORD_PTR data);
  LRESULT OnDispatcherClose(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()

 private:
  struct SEvent {
    LONG code;
    CHandle record;  // a copy of the device-broadcast record
  };

  void Register();
  void Queue(UINT eventType, const DEV_BROADCAST_HDR& record);
  void Drain();
  void CleanUp();

  CBroadcaster mBroadcaster;
  CRITICAL_SECTION mQueueLock;
  CPointerList mQueue;  // owned SEvent records, oldest first
  HDEVNOTIFY mNotification = nullptr;
  // The notification calls live in "user32.dll" where it exists; it is freed with the window.
  HMODULE mUser32 = nullptr;
  RegisterDeviceNotificationFunction mRegister = nullptr;
  UnregisterDeviceNotificationFunction mUnregister = nullptr;
  UINT_PTR mTimer = 0;
};
