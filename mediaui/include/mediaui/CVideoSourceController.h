#pragma once
// Binds a video source to the list of the catalogue's video capture devices and the box that
// records sound with the picture.
#include "mediadata/CVideoSource.h"
#include "mediaui/CSettingsController.h"

class CButton;
class CComboBox;

class CVideoSourceController : public CSettingsController {
 public:
  // Either control may be null.
  void SetControls(CComboBox* devices, CButton* captureAudio);
  // Listens to the source instead of the old one and refreshes; the same source again does nothing.
  void SetVideoSource(CVideoSource* source);
  CVideoSource* GetVideoSource() const { return mSource.Get(); }

  void PopulateDeviceCombo();
  void ReflectDevice();
  void ReflectCaptureAudio();
  // The control's value into the source; one the source does not take is shown back as stored.
  void EnterDevice();
  void EnterCaptureAudio();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The device; no device makes the setting unusable.
  char* GetText(bool& valid) override;

 private:
  CWatchedPointer<CVideoSource> mSource;
  CComboBox* mDevices = nullptr;
  CButton* mCaptureAudio = nullptr;
};
