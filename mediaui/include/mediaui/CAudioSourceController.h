#pragma once
// Binds a sound source to its controls: the capture devices the catalogue lists (DV camcorders
// too, when wanted), the chosen device's input lines, and automatic or manual volume with the
// level. A device that is not a sound card (a camcorder) has no lines or level to show. The
// device list follows the catalogue as camcorders come and go.
#include "mediadata/CAudioSource.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/CSettingsController.h"

class CButton;
class CComboBox;
class CSliderCtrl;
class CStatic;

class CAudioSourceController : public CSettingsController {
 public:
  // Listens to the catalogue, when there is one, for as long as it lives.
  CAudioSourceController();

  // Any control may be null; the slider's range becomes 0 to 100.
  void SetControls(CComboBox* devices, CStatic* connectorLabel, CComboBox* connectors, CStatic* volumeLabel,
                   CButton* automatic, CButton* manual, CSliderCtrl* volume);
  // Listens to the source instead of the old one and refreshes; the same source again does nothing.
  void SetAudioSource(CAudioSource* source);
  CAudioSource* GetAudioSource() const { return mSource.Get(); }
  // Whether the camcorders are offered as sound devices too (they are at first).
  void SetWantDv(bool want) { mWantDv = want; }

  void PopulateDeviceCombo();
  // The lines of the source's device; a device the catalogue has no sound card of hides the
  // lines and the level.
  void PopulateConnectorCombo();
  void ReflectDevice();
  void ReflectConnector();
  void ReflectAutoVolume();
  void ReflectVolume();
  // The control's value into the source; one the source does not take is shown back as stored.
  void EnterDevice();
  void EnterConnector();
  void EnterAutoVolume(bool automatic);
  void EnterVolume();

  void Refresh() override;
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The catalogue's word that a camcorder came or went fills the device list again.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  // The device, "-" and the line; `valid` is left as it is.
  char* GetText(bool& valid) override;

 private:
  // The source's device among the catalogue's sound cards; null when it is none of them.
  CAudioCaptureDevice* SourceDevice() const;
  void ShowLevel(bool shown);

  CWatchedPointer<CAudioSource> mSource;
  CWatchedPointer<CDirectShowSystem> mSystem;
  CComboBox* mDevices = nullptr;
  CStatic* mConnectorLabel = nullptr;
  CComboBox* mConnectors = nullptr;
  CStatic* mVolumeLabel = nullptr;
  CButton* mAuto = nullptr;
  CButton* mManual = nullptr;
  CSliderCtrl* mVolume = nullptr;
  bool mWantDv = true;
};
