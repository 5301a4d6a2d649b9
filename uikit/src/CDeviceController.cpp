#include "uikit/CDeviceController.h"

#include "uikit/CDeviceDispatcher.h"
#include "uikit/DispatcherMessages.h"

CDeviceController* CDeviceController::sController = nullptr;

CDeviceController::CDeviceController() : mDispatcher(new CDeviceDispatcher) {
  mDispatcher->GetBroadcaster().AddListener(this);
  // A window that existed and failed took its dispatcher along (we heard it go); one that never
  // existed leaves the dispatcher to us.
  if (!mDispatcher->CreateDispatcherWindow() && mDispatcher) {
    delete mDispatcher;
    mDispatcher = nullptr;
  }
  sController = this;
}

CDeviceController::~CDeviceController() {
  if (sController == this) sController = nullptr;
  Stop();
}

void CDeviceController::Stop() {
  if (!mDispatcher) return;
  mDispatcher->SendMessage(WM_DISPATCHER_CLOSE);
  mDispatcher = nullptr;
}

bool CDeviceController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kDeviceEventMessage) {
    Broadcast(kDevicesChangedMessage, p1, p2);
    return true;
  }
  // The dispatcher's window went by another way (closed or destroyed): forget it.
  if (message == kBroadcasterGoneMessage && mDispatcher && p1 == &mDispatcher->GetBroadcaster())
    mDispatcher = nullptr;
  return CListener::ListenToMessage(message, p1, p2);
}
