#pragma once
// The tape transport of a DV camcorder that a capture wrapper holds.
#include "dshow/Devices.h"

class CDirectShowFilter;

class CDvCaptureHelper {
 public:
  explicit CDvCaptureHelper(CDirectShowFilter* capture) : mCapture(capture) {}
  CDvCaptureHelper(const CDvCaptureHelper&) = delete;
  CDvCaptureHelper& operator=(const CDvCaptureHelper&) = delete;
  ~CDvCaptureHelper();

  // Whether the device has an external device with a transport (asked once, while created).
  bool HasTransport();
  // Each sets the transport's mode when there is one; Play answers the transport's result
  // (E_NOINTERFACE without one). Winding goes fast (stopped) or plays fastest (otherwise).
  HRESULT Play();
  void Stop();
  void Pause();
  void FastForward();
  void Rewind();
  void StepForward();
  void StepBackward();
  // Bits: play 1, stop 2, freeze 4, fast forward 8, rewind 16, fastest play forward 9, fastest
  // play back 17; 0 for any other mode or without a transport.
  LONG GetMode();

 private:
  HRESULT SetMode(LONG mode);
  bool IsStopped();

  CDirectShowFilter* mCapture;  // not owned
  IAMExtDevice* mDevice = nullptr;  // one reference each, taken on first use
  IAMExtTransport* mTransport = nullptr;
  bool mAsked = false;
};
