/*
 * Ties a video capture source to a device list and an audio check box, in both directions. The
 * Enter methods carry the user's choice from a control to the source, the Reflect methods carry
 * the source's value back, and Respond picks the matching Reflect method when the source
 * broadcasts a change. SetControls only stores its pointers, so Refresh has to be called before
 * the controls show anything.
 */
#include "mediaui/CVideoSourceController.h"

#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"

void CVideoSourceController::SetControls(CComboBox* devices, CButton* captureAudio) {
  mDevices = devices;
  mCaptureAudio = captureAudio;
}

void CVideoSourceController::SetVideoSource(CVideoSource* source) { Bind(mSource, source); }

void CVideoSourceController::PopulateDeviceCombo() {
  if (!mDevices) return;
  // Clearing the list also drops its selection, so ReflectDevice has to follow, as it does in
  // Refresh.
  mDevices->ResetContent();
  if (const CDirectShowSystem* system = CDirectShowSystem::sSystem)
    for (LONG i = 0; i < system->GetVideoDeviceCount(); ++i) mDevices->AddString(system->GetVideoDevice(i)->GetDeviceName());
}

void CVideoSourceController::ReflectDevice() {
  if (mDevices && mSource.Get()) UComboBoxUtils::SelectExact(*mDevices, mSource.Get()->GetDevice());
}

void CVideoSourceController::ReflectCaptureAudio() {
  if (mSource.Get()) Check(mCaptureAudio, mSource.Get()->GetCaptureAudio());
}

void CVideoSourceController::EnterDevice() {
  CString device;
  if (!mDevices || !mSource.Get()) return;
  UComboBoxUtils::GetSelectedText(*mDevices, device);
  // When the source refuses the device, ReflectDevice puts the list back on the device the source
  // still has.
  SnapBackUnless(mSource.Get()->SetDevice(device), [this] { ReflectDevice(); });
}

void CVideoSourceController::EnterCaptureAudio() {
  if (mCaptureAudio && mSource.Get())
    SnapBackUnless(mSource.Get()->SetCaptureAudio(IsChecked(*mCaptureAudio)), [this] { ReflectCaptureAudio(); });
}

void CVideoSourceController::Refresh() {
  PopulateDeviceCombo();
  ReflectDevice();
  ReflectCaptureAudio();
}

bool CVideoSourceController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mSource.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kVideoSourceDeviceCode: ReflectDevice(); return true;
    case kVideoSourceCaptureAudioCode: ReflectCaptureAudio(); return true;
    default: return CSettingsController::Respond(code, sender, value1, value2);
  }
}

char* CVideoSourceController::GetText(bool& valid) {
  const CVideoSource* source = mSource.Get();
  if (!source) return Scratch("");
  // An empty device name clears valid; a missing source returns above and leaves valid as the
  // caller set it.
  if (source->GetDevice().IsEmpty()) valid = false;
  return Scratch(source->GetDevice());
}
