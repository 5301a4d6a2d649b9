#pragma once
// A webcam with the sound of a capture device: the "Video Capture" device of the video name, and
// the audio device set's capture, tee and level picture. Without a sound device named, the camera
// alone (a video-only recording). Where a named device is missing, Create fails.
#include "mediaruntime/CAudioDeviceInputFilters.h"
#include "mediaruntime/CVideoCapture.h"

class CWebCamInputFilters : public CAudioDeviceInputFilters {
 public:
  explicit CWebCamInputFilters(CDirectShowGraph* graph);
  ~CWebCamInputFilters() override;

  // The friendly name of the video capture device.
  void SetVideoDeviceName(const char* name) { mVideoDeviceName = name; }

  // The sound's, then the camera's name.
  bool CreateWrappers() override;
  // The sound's filters, then the camera; a failure releases.
  bool CreateFilters() override;
  // The camera, then the sound's.
  void Release() override;
  // The sound's connections, when there is sound.
  bool ConnectFilters() override;
  // The sound's, when there is sound.
  CFilterPin* GetAudioOutPin() override;
  // The camera's output when it has one.
  CFilterPin* GetVideoOutPin() override;

 private:
  bool HasSound() const { return !GetDeviceName().IsEmpty(); }

  CVideoCapture mVideo;
  CString mVideoDeviceName;
};
