/*
 * Shows the sample rate, channels and bits of a bound audio info, without writing anything back to
 * it. Messages from the info redraw the one value that changed, while new controls or a changed
 * object redraw the lot.
 */
#include "mediaui/CAudioInfoController.h"

#include "mediaui/CAudioCodecController.h"
#include "mfc/CButton.h"
#include "mfc/CStatic.h"
#include "uikit/UWindowsUtils.h"

// The panel's controls may be gone already: unbinding shows nothing.
CAudioInfoController::~CAudioInfoController() {
  mSampleRate = mBits = nullptr;
  mStereo = mMono = nullptr;
  SetAudioInfo(nullptr);
}

void CAudioInfoController::SetControls(CStatic* sampleRate, CButton* stereo, CButton* mono, CStatic* bits) {
  mSampleRate = sampleRate;
  mStereo = stereo;
  mMono = mono;
  mBits = bits;
  Refresh();
}

void CAudioInfoController::SetAudioInfo(CAudioInfo* info) { Bind(mInfo, info); }

CString CAudioInfoController::GetSampleRateText(ULONG rate) { return CAudioCodecController::GetSampleRateText(rate); }

void CAudioInfoController::ReflectSampleRate() {
  // Does nothing until both an info and a control are present, so the two may be set in either
  // order.
  if (mInfo.Get() && mSampleRate) UWindowsUtils::SetWindowTextA(mSampleRate, GetSampleRateText(mInfo.Get()->GetSampleRate()));
}

void CAudioInfoController::ReflectChannelCount() {
  if (!mInfo.Get()) return;
  // Only a count of two is stereo; 1 or 6 would both light the mono button.
  const bool stereo = mInfo.Get()->GetChannelCount() == 2;
  for (auto [radio, on] : {std::pair{mStereo, stereo}, std::pair{mMono, !stereo}}) {
    if (!radio || !radio->GetSafeHwnd()) continue;
    radio->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    // The button that does not apply is disabled, so the user cannot switch to it.
    radio->EnableWindow(on);
  }
}

void CAudioInfoController::ReflectBitsPerSample() {
  // Only 8 is shown as such; 0 or 24 would read "16".
  if (mInfo.Get() && mBits) UWindowsUtils::SetWindowTextA(mBits, mInfo.Get()->GetBitsPerSample() == 8 ? "8" : "16");
}

void CAudioInfoController::Refresh() {
  ReflectSampleRate();
  ReflectChannelCount();
  ReflectBitsPerSample();
}

bool CAudioInfoController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mInfo.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  if (code == kAudioInfoSampleRateCode) ReflectSampleRate();
  else if (code == kAudioInfoChannelCountCode) ReflectChannelCount();
  else if (code == kAudioInfoBitsPerSampleCode) ReflectBitsPerSample();
  else if (code == kObjectChangedCode) Refresh();
  // Codes from the info that match no branch count as handled too and do not reach the base class.
  return true;
}
