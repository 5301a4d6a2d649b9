// Stands in for "user32.dll" in the device tests: the notification calls, counted. A registration
// still open when the library is unloaded ends the test run.
#include <cstdlib>

#include "win32/DeviceNotify.h"

namespace {

int sOpen = 0;
GUID sClass{};

__attribute__((destructor)) void CheckClosed() {
  if (sOpen != 0) std::abort();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HDEVNOTIFY RegisterDeviceNotificationA(HANDLE, LPVOID filter, DWORD) {
  sClass = static_cast<DEV_BROADCAST_DEVICEINTERFACE*>(filter)->dbcc_classguid;
  ++sOpen;
  return &sOpen;
}

__attribute__((visibility("default"))) BOOL UnregisterDeviceNotification(HDEVNOTIFY notification) {
  if (notification != &sOpen || sOpen == 0) return FALSE;
  --sOpen;
  return TRUE;
}

// For the test: the registrations open and the device class of the last one.
__attribute__((visibility("default"))) int LxOpenRegistrations(GUID* deviceClass) {
  *deviceClass = sClass;
  return sOpen;
}
}
