#pragma once
// Keeps a sound source usable without the user: a source without a device gets the catalogue's
// first sound device, and a new device brings its first microphone line with it.
#include "mediadata/CAudioSource.h"
#include "mediadata/CModelMonitor.h"

class CAudioSourceMonitor : public CModelMonitor {
 public:
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // Listens to the source instead of the old one, then FirstDevice.
  virtual void SetAudioSource(CAudioSource* source);
  // A source without a device gets the catalogue's first sound device, when there is one.
  virtual void FirstDevice();
  // The first line of the device whose name holds "Mic" or "mic" (as written), else no line.
  virtual void SideEffectDeviceChanged();

 protected:
  void Forget(const CBroadcaster* gone) override { mSource.Forget(gone); }

 private:
  CWatchedPointer<CAudioSource> mSource;
};
