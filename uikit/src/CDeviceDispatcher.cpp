/*
 * Turns the system's device arrival and removal messages into broadcasts to listeners. Creating
 * the window registers it for capture device interfaces. Each accepted record is copied into a
 * queue, and a timer broadcasts from it, so listeners do not run inside the system's notification.
 * Closing, destroying and destruction share one clean-up, and a lock guards the queue.
 */
#include "uikit/CDeviceDispatcher.h"

#include "uikit/DispatcherMessages.h"
#include "win32/Module.h"

namespace {

// {65E8773D-8F56-11D0-A3B9-00A0C9223196}
constexpr GUID KSCATEGORY_CAPTURE = {
    0x65E8773D, 0x8F56, 0x11D0, {0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};

// Through a generic function pointer: FARPROC takes no arguments, the notification calls do.
template <class Function>
Function LookUp(HMODULE module, const char* name) {
  // A null module or an unknown name gives null, so callers test the pointer before use.
  return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

// The record must hold at least a whole header, which OnDeviceChange checks before queueing.
DWORD DeviceType(const CHandle& record) {
  return reinterpret_cast<const DEV_BROADCAST_HDR*>(record.GetBuffer())->dbch_devicetype;
}

// Leaves the section on every way out of a scope, such as the early return in Drain. It cannot be
// copied, since a copy would leave the section twice.
class StQueueLock {
 public:
  explicit StQueueLock(CRITICAL_SECTION* lock) : mLock(lock) { EnterCriticalSection(mLock); }
  ~StQueueLock() { LeaveCriticalSection(mLock); }
  StQueueLock(const StQueueLock&) = delete;
  StQueueLock& operator=(const StQueueLock&) = delete;

 private:
  CRITICAL_SECTION* mLock;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDeviceDispatcher, CFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_DEVICECHANGE()
ON_MESSAGE(WM_DISPATCHER_CLOSE, &CDeviceDispatcher::OnDispatcherClose)
END_MESSAGE_MAP()

CDeviceDispatcher::CDeviceDispatcher() { InitializeCriticalSection(&mQueueLock); }

CDeviceDispatcher::~CDeviceDispatcher() {
  CleanUp();
  // Must follow CleanUp, which still enters this section.
  DeleteCriticalSection(&mQueueLock);
}

BOOL CDeviceDispatcher::CreateDispatcherWindow() {
  return Create(nullptr, "Devices", WS_POPUP | WS_BORDER | WS_SYSMENU, RECT{0, 0, 20, 20});
}

int CDeviceDispatcher::OnCreate(LPCREATESTRUCT create) {
  if (CFrameWnd::OnCreate(create) == -1) return -1;
  Register();
  return 0;
}

void CDeviceDispatcher::Register() {
  mUser32 = LoadLibraryA("user32.dll");
  mRegister = LookUp<RegisterDeviceNotificationFunction>(mUser32, "RegisterDeviceNotificationA");
  mUnregister = LookUp<UnregisterDeviceNotificationFunction>(mUser32, "UnregisterDeviceNotification");
  // Without the call the window still exists, only with no registration for device interfaces.
  if (!mRegister) return;
  DEV_BROADCAST_DEVICEINTERFACE filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = KSCATEGORY_CAPTURE;
  mNotification = mRegister(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void CDeviceDispatcher::OnClose() {
  CleanUp();
  CFrameWnd::OnClose();
}

void CDeviceDispatcher::OnDestroy() {
  CleanUp();
  CFrameWnd::OnDestroy();
}

LRESULT CDeviceDispatcher::OnDispatcherClose(WPARAM, LPARAM) {
  // This sends WM_DESTROY, so OnDestroy cleans up while the window handle is still there. An MFC
  // frame deletes itself at the end of its destruction, so no member may be touched afterwards.
  DestroyWindow();
  return 0;
}

BOOL CDeviceDispatcher::OnDeviceChange(UINT eventType, DWORD_PTR data) {
  const auto* record = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  // A record too short to hold its own header cannot be read safely: it is not queued.
  if ((eventType == DBT_DEVICEARRIVAL || eventType == DBT_DEVICEREMOVECOMPLETE) && record &&
      record->dbch_size >= sizeof(DEV_BROADCAST_HDR))
    Queue(eventType, *record);
  return CFrameWnd::OnDeviceChange(eventType, data);
}

void CDeviceDispatcher::Queue(UINT eventType, const DEV_BROADCAST_HDR& record) {
  StQueueLock lock(&mQueueLock);
  auto* event = new SEvent{static_cast<LONG>(eventType), {}};
  // The system's record is valid only during the message, so it is copied, with all dbch_size
  // bytes, because the data of its device type follows the header.
  event->record.Append(reinterpret_cast<const unsigned char*>(&record), record.dbch_size);
  mQueue.Add(event);
  // A running timer is left alone: setting it again for each event of a burst would keep putting
  // off the next tick.
  if (!mTimer) mTimer = SetTimer(kDrainTimerId, kDrainPeriod, nullptr);
}

void CDeviceDispatcher::OnTimer(UINT_PTR id) {
  if (id == kDrainTimerId) Drain();
  CFrameWnd::OnTimer(id);
}

// One event per tick, in arrival order; the tick that finds the queue empty stops the timer.
// The lock stays held through the broadcast (it is re-entrant for this thread).
void CDeviceDispatcher::Drain() {
  StQueueLock lock(&mQueueLock);
  if (mQueue.GetItemCount() == 0) {
    if (mTimer) KillTimer(mTimer);
    mTimer = 0;
    return;
  }
  auto* event = static_cast<SEvent*>(mQueue.GetAt(0));
  // Taken off before the broadcast, so a listener that leads back into the queue cannot meet the
  // event that is deleted below.
  mQueue.RemoveAt(0);
  // Records of other device types, such as volumes, use up their tick without a broadcast.
  if (DeviceType(event->record) == DBT_DEVTYP_DEVICEINTERFACE)
    mBroadcaster.Broadcast(kDeviceEventMessage, reinterpret_cast<const void*>(LONG_PTR{event->code}),
                           event->record.GetBuffer());
  delete event;
}

// May run several times: each step tests its member and then clears it, so a later call finds
// nothing left to release.
void CDeviceDispatcher::CleanUp() {
  StQueueLock lock(&mQueueLock);
  // The unregister function lives in the library, so it is called before FreeLibrary.
  if (mNotification && mUnregister) mUnregister(mNotification);
  mNotification = nullptr;
  mRegister = nullptr;
  mUnregister = nullptr;
  if (mUser32) FreeLibrary(mUser32);
  mUser32 = nullptr;
  // Once the window is gone its timers are gone too, so only the member is cleared.
  if (mTimer && m_hWnd) KillTimer(mTimer);
  mTimer = 0;
  // The queue holds plain pointers, so events not yet broadcast are deleted here before the list
  // forgets them.
  for (int i = 0; i < mQueue.GetItemCount(); ++i) delete static_cast<SEvent*>(mQueue.GetAt(i));
  mQueue.RemoveAll();
}
