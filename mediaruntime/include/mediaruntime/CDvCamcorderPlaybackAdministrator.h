#pragma once
// Showing a DV camcorder in the playback renderers and driving its tape. The tape calls do
// nothing, and HasTapeControl answers false, before Create or for a camcorder without transport.
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mfc/CString.h"

class CDvCamcorderInputFilters;

class CDvCamcorderPlaybackAdministrator : public CDirectShowAdministrator {
 public:
  CDvCamcorderPlaybackAdministrator() = default;

  // The camcorder's moniker display name and friendly name.
  void SetDisplayName(const char* name) { mDisplayName = name; }
  void SetDeviceName(const char* name) { mDeviceName = name; }
  const CString& GetDisplayName() const { return mDisplayName; }
  const CString& GetDeviceName() const { return mDeviceName; }

  // The DV camcorder set, created.
  bool CreateInputFilters() override;
  // The playback renderers, created.
  bool CreateOutputFilters() override;

  bool HasTapeControl();
  void TapePlay();
  void TapePause();
  void TapeStop();
  void TapeRewind();
  void TapeFastForward();
  void TapeStepBackward();
  void TapeStepForward();

 private:
  // Null before Create.
  CDvCamcorderInputFilters* Camcorder() const;
  void Tape(void (CDvCamcorderInputFilters::*command)());

  CString mDisplayName;
  CString mDeviceName;
};
