#pragma once
// Device-change notification records, as WM_DEVICECHANGE carries them in lParam. This platform
// has no device-interface notification service: nothing registers or delivers them on its own.
#include "win32/Guid.h"
#include "win32/Window.h"

constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;
constexpr DWORD DBT_DEVTYP_VOLUME = 2;
constexpr DWORD DBT_DEVTYP_DEVICEINTERFACE = 5;
constexpr DWORD DEVICE_NOTIFY_WINDOW_HANDLE = 0;

// Every record starts with this header; dbch_size counts the whole record.
struct DEV_BROADCAST_HDR {
  DWORD dbch_size;
  DWORD dbch_devicetype;
  DWORD dbch_reserved;
};

struct DEV_BROADCAST_DEVICEINTERFACE {
  DWORD dbcc_size;
  DWORD dbcc_devicetype;
  DWORD dbcc_reserved;
  GUID dbcc_classguid;
  char dbcc_name[1];
};
static_assert(sizeof(DEV_BROADCAST_DEVICEINTERFACE) == 32, "the record size callers pass");

using HDEVNOTIFY = void*;
using RegisterDeviceNotificationFunction = HDEVNOTIFY (*)(HANDLE recipient, LPVOID filter,
                                                          DWORD flags);
using UnregisterDeviceNotificationFunction = BOOL (*)(HDEVNOTIFY notification);
