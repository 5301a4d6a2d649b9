#pragma once
// Recording a webcam into a video file, with the sound of a capture device when one is named.
// Where a device is missing, Create fails and no input set stays.
#include "mediaruntime/CVideoWriterAdministrator.h"

class CWebCamAdministrator : public CVideoWriterAdministrator {
 public:
  CWebCamAdministrator() = default;

  void SetVideoDevice(const char* device) { mVideoDevice = device; }
  void SetAudioDevice(const char* device) { mAudioDevice = device; }
  void SetAudioConnector(const char* connector) { mAudioConnector = connector; }
  const CString& GetVideoDevice() const { return mVideoDevice; }
  const CString& GetAudioDevice() const { return mAudioDevice; }

  // The webcam set of the devices, created; released and gone when that fails.
  bool CreateInputFilters() override;
  // The writer's settings, timecode not regulated, with audio only when a sound device is named.
  void ConfigOutputFilters() override;

 private:
  CString mVideoDevice;
  CString mAudioDevice;
  CString mAudioConnector;
};
