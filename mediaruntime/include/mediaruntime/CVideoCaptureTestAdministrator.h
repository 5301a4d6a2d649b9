#pragma once
// The video capture probe: each device of the video input category that its capture input set
// can create is listed with whether it delivers a stream and whether it offers DV tape control.
// No cache and no "Blocked" mark: devices come and go.
#include "mediaruntime/CCaptureDevice.h"
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediaruntime/TOwnedList.h"

class CVideoCaptureTestInputFilters;

class CVideoCaptureTestAdministrator : public CDirectShowAdministrator {
 public:
  CVideoCaptureTestAdministrator();
  ~CVideoCaptureTestAdministrator() override;

  // Makes the capture input set without creating it (it is created once per device).
  bool CreateInputFilters() override;

  // Deletes the records of an earlier run; lists the devices; releases everything.
  void Run();
  // The devices found, in the category's order; they stay the probe's until taken.
  const TOwnedList<CVideoCaptureDevice>& GetResults() const { return mResults; }
  std::vector<std::unique_ptr<CVideoCaptureDevice>> TakeResults() { return mResults.TakeAll(); }

 private:
  void ProbeDevice(const char* friendlyName, const char* deviceName);

  TOwnedList<CVideoCaptureDevice> mResults;
};
