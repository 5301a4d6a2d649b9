/*
 * Ties a recorder setting to a check box for minimizing, and enables two audio panels by whether
 * the setting's screen input captures audio. Changes arrive in Respond, which matches both sender
 * and code before reflecting them.
 */
#include "mediaui/CScreenRecorderController.h"

#include "mfc/CButton.h"
#include "uikit/CPanel.h"

// The screen input belongs to the setting, so both are bound together, and a null setting unbinds
// both. Nothing is refreshed when Rebind returns false.
void CScreenRecorderController::SetScreenRecorder(CScreenRecorderSetting* setting) {
  if (!Rebind(mSetting, setting)) return;
  Rebind(mScreenInput, setting ? &setting->GetScreenInput() : nullptr);
  Refresh();
}

void CScreenRecorderController::SetRecorderControls(CButton* minimize) { mMinimize = minimize; }

void CScreenRecorderController::SetAudioPanels(CPanel* first, CPanel* second) {
  mAudioPanels[0] = first;
  mAudioPanels[1] = second;
}

void CScreenRecorderController::ReflectMinimizeWhenCapture() {
  if (mSetting.Get()) Check(mMinimize, mSetting.Get()->GetMinimizeWhenCapture());
}

// Without a screen input the panels keep their state; a panel that is null is skipped.
void CScreenRecorderController::ReflectCaptureAudio() {
  if (!mScreenInput.Get()) return;
  for (CPanel* panel : mAudioPanels)
    if (panel) panel->SetEnable(mScreenInput.Get()->GetCaptureAudio());
}

void CScreenRecorderController::EnterMinimizeWhenCapture() {
  if (mMinimize && mSetting.Get())
    SnapBackUnless(mSetting.Get()->SetMinimizeWhenCapture(IsChecked(*mMinimize)),
                   [this] { ReflectMinimizeWhenCapture(); });
}

void CScreenRecorderController::Refresh() {
  ReflectMinimizeWhenCapture();
  ReflectCaptureAudio();
}

void CScreenRecorderController::Enable() {
  EnableControls({mMinimize}, true);
  Refresh();
}

// Leaves the audio panels alone, as they follow the input's audio flag and not this switch.
void CScreenRecorderController::Disable() { EnableControls({mMinimize}, false); }

bool CScreenRecorderController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (mScreenInput.IsSentBy(sender) && code == kScreenInputCaptureAudioCode) {
    ReflectCaptureAudio();
    return true;
  }
  if (mSetting.IsSentBy(sender) && code == kScreenRecorderSettingMinimizeWhenCaptureCode) {
    ReflectMinimizeWhenCapture();
    return true;
  }
  return CSettingsController::Respond(code, sender, value1, value2);
}
