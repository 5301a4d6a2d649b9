#pragma once
// Tells its listeners when a capture device arrives or goes (kDevicesChangedMessage), through a
// hidden dispatcher window.
#include "enginebase/CBroadcaster.h"

class CDeviceDispatcher;

constexpr LONG kDevicesChangedMessage = 5677432;  // the pointers of kDeviceEventMessage

class CDeviceController : public CBroadcaster, public CListener {
 public:
  CDeviceController();
  ~CDeviceController() override;

  // Closes the dispatcher; harmless when it is closed already.
  void Stop();

  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

  // The last controller constructed, while it lives.
  static CDeviceController* sController;

 private:
  CDeviceDispatcher* mDispatcher;  // the window deletes it
};
