/*
 * Connects an audio source to the controls for its device, connector and volume. Enter methods
 * carry the user's choice to the source, Reflect methods carry the source's values to the
 * controls. A device determines which connectors can be listed, so showing a device also rebuilds
 * the connector list. The capture system is bound as well, and a message about changed capture
 * devices refills the device list.
 */
#include "mediaui/CAudioSourceController.h"

#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CStatic.h"

CAudioSourceController::CAudioSourceController() { Rebind(mSystem, CDirectShowSystem::sSystem); }

void CAudioSourceController::SetControls(CComboBox* devices, CStatic* connectorLabel, CComboBox* connectors,
                                         CStatic* volumeLabel, CButton* automatic, CButton* manual,
                                         CSliderCtrl* volume) {
  mDevices = devices;
  mConnectorLabel = connectorLabel;
  mConnectors = connectors;
  mVolumeLabel = volumeLabel;
  mAuto = automatic;
  mManual = manual;
  mVolume = volume;
  // The same range keeps the slider position within the unsigned char that EnterVolume casts it
  // to.
  if (mVolume) mVolume->SetRange(0, 100);
}

void CAudioSourceController::SetAudioSource(CAudioSource* source) { Bind(mSource, source); }

// Null without a source or a system, or when the lookup by name finds no audio device; callers
// take this as having no connectors or level to show.
CAudioCaptureDevice* CAudioSourceController::SourceDevice() const {
  return mSource.Get() && mSystem.Get() ? CDirectShowSystem::GetAudioDeviceByName(mSource.Get()->GetDevice()) : nullptr;
}

void CAudioSourceController::PopulateDeviceCombo() {
  if (!mDevices) return;
  // Emptied before the system is tested, so that without a system no stale names remain.
  mDevices->ResetContent();
  const CDirectShowSystem* system = mSystem.Get();
  if (!system) return;
  for (LONG i = 0; i < system->GetAudioDeviceCount(); ++i) mDevices->AddString(system->GetAudioDevice(i)->GetDeviceName());
  // Camcorders follow the audio devices in the list, and only when wanted.
  if (!mWantDv) return;
  CPointerList camcorders;
  system->GetDvList(camcorders);
  for (int i = 0; i < camcorders.GetItemCount(); ++i)
    mDevices->AddString(static_cast<CCaptureDevice*>(camcorders.GetAt(i))->GetDisplayName());
}

// The slider goes with the manual level only.
void CAudioSourceController::ShowLevel(bool shown) {
  ShowControls({mConnectorLabel, mConnectors, mVolumeLabel, mAuto, mManual}, shown);
  ShowControls({mVolume}, shown && mSource.Get() && !mSource.Get()->GetAutoVolume());
}

void CAudioSourceController::PopulateConnectorCombo() {
  if (!mConnectors || !mSource.Get()) return;
  mConnectors->ResetContent();
  CAudioCaptureDevice* device = SourceDevice();
  // A source whose device is not found gets its connector and volume controls hidden, and the
  // connector list stays empty.
  ShowLevel(device != nullptr);
  if (!device) return;
  // The connectors are read between Select and Deselect; a return added inside the loop would
  // leave the device selected.
  device->Select();
  for (LONG i = 0; i < device->GetAudioConnectorCount(); ++i) mConnectors->AddString(device->GetAudioConnector(i)->GetName());
  device->Deselect();
}

void CAudioSourceController::ReflectDevice() {
  if (!mDevices || !mSource.Get()) return;
  UComboBoxUtils::SelectExact(*mDevices, mSource.Get()->GetDevice());
  // The list is rebuilt before the connector is selected in it; the other way round the selection
  // would be lost with the old content.
  PopulateConnectorCombo();
  ReflectConnector();
}

void CAudioSourceController::ReflectConnector() {
  if (mConnectors && mSource.Get()) UComboBoxUtils::SelectExact(*mConnectors, mSource.Get()->GetConnector());
}

void CAudioSourceController::ReflectAutoVolume() {
  const CAudioSource* source = mSource.Get();
  if (!source) return;
  Check(mAuto, source->GetAutoVolume());
  Check(mManual, !source->GetAutoVolume());
  // Same condition as in ShowLevel: manual level and a device that is found. The two must agree,
  // or the slider would depend on which ran last.
  ShowControls({mVolume}, !source->GetAutoVolume() && SourceDevice());
}

void CAudioSourceController::ReflectVolume() {
  if (mVolume && mSource.Get()) mVolume->SetPos(mSource.Get()->GetVolume());
}

void CAudioSourceController::EnterDevice() {
  CString device;
  if (!mDevices || !mSource.Get()) return;
  UComboBoxUtils::GetSelectedText(*mDevices, device);
  // The source has the last word: if it refuses the device, the combo is set back to what the
  // source holds. The other Enter methods work the same way.
  SnapBackUnless(mSource.Get()->SetDevice(device), [this] { ReflectDevice(); });
}

void CAudioSourceController::EnterConnector() {
  CString connector;
  if (!mConnectors || !mSource.Get()) return;
  UComboBoxUtils::GetSelectedText(*mConnectors, connector);
  SnapBackUnless(mSource.Get()->SetConnector(connector), [this] { ReflectConnector(); });
}

void CAudioSourceController::EnterAutoVolume(bool automatic) {
  if (mSource.Get()) SnapBackUnless(mSource.Get()->SetAutoVolume(automatic), [this] { ReflectAutoVolume(); });
}

void CAudioSourceController::EnterVolume() {
  if (mVolume && mSource.Get())
    SnapBackUnless(mSource.Get()->SetVolume(static_cast<unsigned char>(mVolume->GetPos())),
                   [this] { ReflectVolume(); });
}

void CAudioSourceController::Refresh() {
  EnableControls({mDevices, mConnectors}, mSource.Get() != nullptr);
  // Without a source the combos are disabled but keep their content.
  if (!mSource.Get()) return;
  // The device names must be in the list before ReflectDevice can select one of them.
  PopulateDeviceCombo();
  ReflectDevice();
  ReflectAutoVolume();
  ReflectVolume();
}

void CAudioSourceController::Enable() {
  EnableControls({mDevices, mConnectors}, true);
  // Refresh disables the combos again when no source is bound, so enabling has no lasting effect
  // then.
  Refresh();
}

void CAudioSourceController::Disable() { EnableControls({mDevices, mConnectors}, false); }

bool CAudioSourceController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mSource.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kAudioSourceDeviceCode: ReflectDevice(); return true;
    case kAudioSourceConnectorCode: ReflectConnector(); return true;
    case kAudioSourceAutoVolumeCode: ReflectAutoVolume(); return true;
    case kAudioSourceVolumeCode: ReflectVolume(); return true;
    default: return CSettingsController::Respond(code, sender, value1, value2);
  }
}

bool CAudioSourceController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kVideoCapturesChangedMessage) {
    PopulateDeviceCombo();
    // Refilling drops the selection, so the source's device is looked up by name in the new list;
    // the source itself is not changed.
    ReflectDevice();
    return true;
  }
  return CSettingsController::ListenToMessage(message, p1, p2);
}

char* CAudioSourceController::GetText(bool&) {
  const CAudioSource* source = mSource.Get();
  if (!source) return Scratch("");
  // Device "USB Audio" with connector "Mic" gives "USB Audio-Mic".
  return Scratch(source->GetDevice() + "-" + source->GetConnector());
}
