#pragma once
// Binds a video source to the list of the catalogue's video capture devices and the box that
// records sound with the picture.
#include "enginebase/CObjectController.h"
#include "mediadata/CModelMonitor.h"
#include "mediadata/CVideoSource.h"

class CButton;
class CComboBox;

class CVideoSourceController : public CObjectController {
 public:
  using CObjectController::GetText;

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
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  // The device; no device makes the setting unusable.
  virtual char* GetText(bool& valid);

 private:
  CWatchedPointer<CVideoSource> mSource;
  CComboBox* mDevices = nullptr;
  CButton* mCaptureAudio = nullptr;
};
