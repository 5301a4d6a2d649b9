#pragma once
// Showing a video capture device live, with the sound of a capture device, in the playback
// renderers. Where a device is missing, Create fails.
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mfc/CString.h"

class CLiveFeedAdministrator : public CDirectShowAdministrator {
 public:
  CLiveFeedAdministrator() = default;

  void SetVideoSource(const char* source) { mVideoSource = source; }
  void SetAudioSource(const char* source) { mAudioSource = source; }
  void SetAudioConnector(const char* connector) { mAudioConnector = connector; }

  // The webcam set of the two devices, created.
  bool CreateInputFilters() override;
  // The playback renderers, created.
  bool CreateOutputFilters() override;

 private:
  CString mVideoSource;
  CString mAudioSource;
  CString mAudioConnector;
};
