#pragma once
// Keeps a video source usable without the user: a source without a device gets the catalogue's
// first video capture device.
#include "mediadata/CModelMonitor.h"
#include "mediadata/CVideoSource.h"

class CVideoSourceMonitor : public CModelMonitor {
 public:
  // Listens to the source instead of the old one, then FirstDevice.
  virtual void SetVideoSource(CVideoSource* source);
  virtual void FirstDevice();

 protected:
  void Forget(const CBroadcaster* gone) override { mSource.Forget(gone); }

 private:
  CWatchedPointer<CVideoSource> mSource;
};
