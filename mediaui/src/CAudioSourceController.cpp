#include "mediaui/CAudioSourceController.h"

#include "enginebase/UStringBuffer.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CStatic.h"

namespace {

void Show(CWnd* control, bool shown) {
  if (control) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

CAudioSourceController::CAudioSourceController() { mSystem.Set(*this, CDirectShowSystem::sSystem); }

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
  if (mVolume) mVolume->SetRange(0, 100);
}

void CAudioSourceController::SetAudioSource(CAudioSource* source) {
  if (mSource.Set(*this, source)) Refresh();
}

CAudioCaptureDevice* CAudioSourceController::SourceDevice() const {
  return mSource.Get() && mSystem.Get() ? CDirectShowSystem::GetAudioDeviceByName(mSource.Get()->GetDevice()) : nullptr;
}

void CAudioSourceController::PopulateDeviceCombo() {
  if (!mDevices) return;
  mDevices->ResetContent();
  const CDirectShowSystem* system = mSystem.Get();
  if (!system) return;
  for (LONG i = 0; i < system->GetAudioDeviceCount(); ++i) mDevices->AddString(system->GetAudioDevice(i)->GetDeviceName());
  if (!mWantDv) return;
  CPointerList camcorders;
  system->GetDvList(camcorders);
  for (int i = 0; i < camcorders.GetItemCount(); ++i)
    mDevices->AddString(static_cast<CCaptureDevice*>(camcorders.GetAt(i))->GetDisplayName());
}

// The slider goes with the manual level only.
void CAudioSourceController::ShowLevel(bool shown) {
  for (CWnd* control : {static_cast<CWnd*>(mConnectorLabel), static_cast<CWnd*>(mConnectors),
                        static_cast<CWnd*>(mVolumeLabel), static_cast<CWnd*>(mAuto), static_cast<CWnd*>(mManual)})
    Show(control, shown);
  Show(mVolume, shown && mSource.Get() && !mSource.Get()->GetAutoVolume());
}

void CAudioSourceController::PopulateConnectorCombo() {
  if (!mConnectors || !mSource.Get()) return;
  mConnectors->ResetContent();
  CAudioCaptureDevice* device = SourceDevice();
  ShowLevel(device != nullptr);
  if (!device) return;
  device->Select();
  for (LONG i = 0; i < device->GetAudioConnectorCount(); ++i) mConnectors->AddString(device->GetAudioConnector(i)->GetName());
  device->Deselect();
}

void CAudioSourceController::ReflectDevice() {
  if (!mDevices || !mSource.Get()) return;
  UComboBoxUtils::SelectExact(*mDevices, mSource.Get()->GetDevice());
  PopulateConnectorCombo();
  ReflectConnector();
}

void CAudioSourceController::ReflectConnector() {
  if (mConnectors && mSource.Get()) UComboBoxUtils::SelectExact(*mConnectors, mSource.Get()->GetConnector());
}

void CAudioSourceController::ReflectAutoVolume() {
  const CAudioSource* source = mSource.Get();
  if (!source) return;
  if (mAuto) mAuto->SetCheck(source->GetAutoVolume() ? BST_CHECKED : BST_UNCHECKED);
  if (mManual) mManual->SetCheck(source->GetAutoVolume() ? BST_UNCHECKED : BST_CHECKED);
  Show(mVolume, !source->GetAutoVolume() && SourceDevice());
}

void CAudioSourceController::ReflectVolume() {
  if (mVolume && mSource.Get()) mVolume->SetPos(mSource.Get()->GetVolume());
}

void CAudioSourceController::EnterDevice() {
  CString device;
  if (!mDevices || !mSource.Get()) return;
  UComboBoxUtils::GetSelectedText(*mDevices, device);
  if (!mSource.Get()->SetDevice(device)) ReflectDevice();
}

void CAudioSourceController::EnterConnector() {
  CString connector;
  if (!mConnectors || !mSource.Get()) return;
  UComboBoxUtils::GetSelectedText(*mConnectors, connector);
  if (!mSource.Get()->SetConnector(connector)) ReflectConnector();
}

void CAudioSourceController::EnterAutoVolume(bool automatic) {
  if (mSource.Get() && !mSource.Get()->SetAutoVolume(automatic)) ReflectAutoVolume();
}

void CAudioSourceController::EnterVolume() {
  if (mVolume && mSource.Get() && !mSource.Get()->SetVolume(static_cast<unsigned char>(mVolume->GetPos())))
    ReflectVolume();
}

void CAudioSourceController::EnableLists(bool enable) {
  if (mDevices) mDevices->EnableWindow(enable);
  if (mConnectors) mConnectors->EnableWindow(enable);
}

void CAudioSourceController::Refresh() {
  EnableLists(mSource.Get() != nullptr);
  if (!mSource.Get()) return;
  PopulateDeviceCombo();
  ReflectDevice();
  ReflectAutoVolume();
  ReflectVolume();
}

void CAudioSourceController::Enable() {
  EnableLists(true);
  Refresh();
}

void CAudioSourceController::Disable() { EnableLists(false); }

bool CAudioSourceController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mSource.IsSentBy(sender)) return CObjectController::Respond(code, sender, value1, value2);
  switch (code) {
    case kAudioSourceDeviceCode: ReflectDevice(); return true;
    case kAudioSourceConnectorCode: ReflectConnector(); return true;
    case kAudioSourceAutoVolumeCode: ReflectAutoVolume(); return true;
    case kAudioSourceVolumeCode: ReflectVolume(); return true;
    default: return CObjectController::Respond(code, sender, value1, value2);
  }
}

bool CAudioSourceController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) {
    mSource.Forget(static_cast<const CBroadcaster*>(p1));
    mSystem.Forget(static_cast<const CBroadcaster*>(p1));
  }
  // The catalogue's word that a camcorder came or went.
  if (message == kVideoCapturesChangedMessage) {
    PopulateDeviceCombo();
    ReflectDevice();
    return true;
  }
  return CObjectController::ListenToMessage(message, p1, p2);
}

char* CAudioSourceController::GetText(bool&) {
  const CAudioSource* source = mSource.Get();
  if (!source) return UStringBuffer::Text("");
  return UStringBuffer::Text(source->GetDevice() + "-" + source->GetConnector());
}
