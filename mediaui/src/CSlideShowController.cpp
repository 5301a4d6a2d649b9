#include "mediaui/CSlideShowController.h"

#include <cstdio>

#include "mediadata/CSlideShow.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "uikit/CEntryCombo.h"

namespace {

constexpr int kListedSeconds = 8;

CString DurationText(double seconds) {
  char text[64];
  for (int whole = 1; whole <= kListedSeconds; ++whole)
    if (seconds == whole) {
      std::snprintf(text, sizeof text, "%d", whole);
      return text;
    }
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

}  // namespace

CSlideShowController::~CSlideShowController() {
  SetControls(nullptr, nullptr, nullptr);
  SetSlideShow(nullptr);
}

void CSlideShowController::SetControls(CButton* automatic, CButton* manual, CEntryCombo* duration) {
  mAutomatic = automatic;
  mManual = manual;
  mDuration.Set(*this, duration);
}

void CSlideShowController::SetSlideShow(CSlideShow* show) {
  mShow.Set(*this, show);
  SetAudioFile(show ? &show->GetInputFile() : nullptr);
  Refresh();
}

void CSlideShowController::SetAudioFile(CPersistFile* file) { mAudioFile.Set(*this, file); }

void CSlideShowController::PopulateDurationCombo() {
  CEntryCombo* combo = mDuration.Get();
  if (!mShow.Get() || !combo) return;
  combo->ResetContent();
  for (int whole = 1; whole <= kListedSeconds; ++whole) combo->AddString(DurationText(whole));
}

void CSlideShowController::ReflectAudioFile() {
  if (!mAutomatic) return;
  const CPersistFile* soundtrack = mAudioFile.Get();
  mAutomatic->EnableWindow(soundtrack && !soundtrack->GetFilePath().IsEmpty() ? TRUE : FALSE);
}

void CSlideShowController::ReflectAutoDuration() {
  const CSlideShow* show = mShow.Get();
  const bool automatic = show && show->GetAutoDuration();
  if (mManual) mManual->SetCheck(show && !automatic ? BST_CHECKED : BST_UNCHECKED);
  if (mAutomatic) mAutomatic->SetCheck(automatic ? BST_CHECKED : BST_UNCHECKED);
  if (mDuration.Get()) mDuration.Get()->EnableWindow(show && !automatic ? TRUE : FALSE);
}

void CSlideShowController::ReflectDuration() {
  if (mShow.Get() && mDuration.Get()) UComboBoxUtils::ShowText(*mDuration.Get(), DurationText(mShow.Get()->GetSlideDuration()));
}

void CSlideShowController::EnterAutoDuration() { EnterAutoDuration(true); }

void CSlideShowController::EnterManualDuration() { EnterAutoDuration(false); }

void CSlideShowController::EnterAutoDuration(bool automatic) {
  CSlideShow* show = mShow.Get();
  if (!show || !show->SetAutoDuration(automatic)) ReflectAutoDuration();
}

void CSlideShowController::EnterDuration() {
  const int item = mDuration.Get() ? mDuration.Get()->GetCurSel() : -1;
  if (item < 0)
    ReflectDuration();
  else
    EnterDuration(item + 1);
}

void CSlideShowController::EnterDurationByEditing() {
  if (!mDuration.Get()) return;
  CString text;
  mDuration.Get()->GetWindowText(text);
  double seconds = 0;
  if (UComboBoxUtils::ReadNumber(text, seconds))
    EnterDuration(seconds);
  else
    ReflectDuration();
}

void CSlideShowController::EnterDuration(double seconds) {
  CSlideShow* show = mShow.Get();
  if (!show || !show->SetSlideDuration(seconds)) ReflectDuration();
}

void CSlideShowController::Refresh() {
  PopulateDurationCombo();
  ReflectAudioFile();
  ReflectAutoDuration();
  ReflectDuration();
}

bool CSlideShowController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kPersistFileFilePathCode && mAudioFile.IsSentBy(sender)) {
    ReflectAudioFile();
    return true;
  }
  if (code == kSlideShowAutoDurationCode && mShow.IsSentBy(sender)) {
    ReflectAutoDuration();
    return true;
  }
  if (code == kSlideShowSlideDurationCode && mShow.IsSentBy(sender)) {
    ReflectDuration();
    return true;
  }
  return CObjectController::Respond(code, sender, value1, value2);
}

bool CSlideShowController::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kEntryCommittedMessage && mDuration.IsSentBy(static_cast<const CBroadcaster*>(p1))) {
    EnterDurationByEditing();
    return true;
  }
  if (message == kBroadcasterGoneMessage) {
    const auto* gone = static_cast<const CBroadcaster*>(p1);
    mShow.Forget(gone);
    mAudioFile.Forget(gone);
    mDuration.Forget(gone);
  }
  return CObjectController::ListenToMessage(message, p1, p2);
}
