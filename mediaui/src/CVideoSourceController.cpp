#include "mediaui/CVideoSourceController.h"

#include "enginebase/UStringBuffer.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"

void CVideoSourceController::SetControls(CComboBox* devices, CButton* captureAudio) {
  mDevices = devices;
  mCaptureAudio = captureAudio;
}

void CVideoSourceController::SetVideoSource(CVideoSource* source) {
  if (mSource.Set(*this, source)) Refresh();
}

void CVideoSourceController::PopulateDeviceCombo() {
  if (!mDevices) return;
  mDevices->ResetContent();
  if (const CDirectShowSystem* system = CDirectShowSystem::sSystem)
    for (LONG i = 0; i < system->GetVideoDeviceCount(); ++i) mDevices->AddString(system->GetVideoDevice(i)->GetDeviceName());
}

void CVideoSourceController::ReflectDevice() {
  if (mDevices && mSource.Get()) UComboBoxUtils::SelectExact(*mDevices, mSource.Get()->GetDevice());
}

void CVideoSourceController::ReflectCaptureAudio() {
  if (mCaptureAudio && mSource.Get()) mCaptureAudio->SetCheck(mSource.Get()->GetCaptureAudio() ? BST_CHECKED : BST_UNCHECKED);
}

void CVideoSourceController::EnterDevice() {
  CString device;
  if (!mDevices || !mSource.Get()) return;
  UComboBoxUtils::GetSelectedText(*mDevices, device);
  if (!mSource.Get()->SetDevice(device)) ReflectDevice();
}

void CVideoSourceController::EnterCaptureAudio() {
  if (mCaptureAudio && mSource.Get() && !mSource.Get()->SetCaptureAudio(mCaptureAudio->GetCheck() == BST_CHECKED))
    ReflectCaptureAudio();
}

void CVideoSourceController::Refresh() {
  PopulateDeviceCombo();
  ReflectDevice();
  ReflectCaptureAudio();
}

bool CVideoSourceController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mSource.IsSentBy(sender)) return CObjectController::Respond(code, sender, value1, value2);
  switch (code) {
    case kVideoSourceDeviceCode: ReflectDevice(); return true;
    case kVideoSourceCaptureAudioCode: ReflectCaptureAudio(); return true;
    default: return CObjectController::Respond(code, sender, value1, value2);
  }
}

bool CVideoSourceController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) mSource.Forget(static_cast<const CBroadcaster*>(p1));
  return CObjectController::ListenToMessage(message, p1, p2);
}

char* CVideoSourceController::GetText(bool& valid) {
  const CVideoSource* source = mSource.Get();
  if (!source) return UStringBuffer::Text("");
  if (source->GetDevice().IsEmpty()) valid = false;
  return UStringBuffer::Text(source->GetDevice());
}
