#include "mediaui/CScreenRecorderController.h"

#include "mfc/CButton.h"
#include "uikit/CPanel.h"

void CScreenRecorderController::SetScreenRecorder(CScreenRecorderSetting* setting) {
  if (!mSetting.Set(*this, setting)) return;
  mScreenInput.Set(*this, setting ? &setting->GetScreenInput() : nullptr);
  Refresh();
}

void CScreenRecorderController::SetRecorderControls(CButton* minimize) { mMinimize = minimize; }

void CScreenRecorderController::SetAudioPanels(CPanel* first, CPanel* second) {
  mAudioPanels[0] = first;
  mAudioPanels[1] = second;
}

void CScreenRecorderController::ReflectMinimizeWhenCapture() {
  if (mMinimize && mSetting.Get())
    mMinimize->SetCheck(mSetting.Get()->GetMinimizeWhenCapture() ? BST_CHECKED : BST_UNCHECKED);
}

void CScreenRecorderController::ReflectCaptureAudio() {
  if (!mScreenInput.Get()) return;
  for (CPanel* panel : mAudioPanels)
    if (panel) panel->SetEnable(mScreenInput.Get()->GetCaptureAudio());
}

void CScreenRecorderController::EnterMinimizeWhenCapture() {
  if (mMinimize && mSetting.Get() && !mSetting.Get()->SetMinimizeWhenCapture(mMinimize->GetCheck() == BST_CHECKED))
    ReflectMinimizeWhenCapture();
}

void CScreenRecorderController::Refresh() {
  CObjectController::Refresh();
  ReflectMinimizeWhenCapture();
  ReflectCaptureAudio();
}

void CScreenRecorderController::Enable() {
  CObjectController::Enable();
  if (mMinimize) mMinimize->EnableWindow(TRUE);
  Refresh();
}

void CScreenRecorderController::Disable() {
  CObjectController::Disable();
  if (mMinimize) mMinimize->EnableWindow(FALSE);
}

bool CScreenRecorderController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (mScreenInput.IsSentBy(sender) && code == kScreenInputCaptureAudioCode) {
    ReflectCaptureAudio();
    return true;
  }
  if (mSetting.IsSentBy(sender) && code == kScreenRecorderSettingMinimizeWhenCaptureCode) {
    ReflectMinimizeWhenCapture();
    return true;
  }
  return CObjectController::Respond(code, sender, value1, value2);
}

bool CScreenRecorderController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) {
    mSetting.Forget(static_cast<const CBroadcaster*>(p1));
    mScreenInput.Forget(static_cast<const CBroadcaster*>(p1));
  }
  return CObjectController::ListenToMessage(message, p1, p2);
}
