/*
 * Keeps the automatic and manual buttons and the duration combo in step with a slide show. Entries
 * go to the show's setters; its messages, and those of its audio file, return through Respond and
 * redraw just the part that changed. The list position of a duration stands for its value, so
 * filling the combo and reading its selection depend on each other.
 */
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

// Controls are dropped before the show, so the Refresh that unbinding may cause finds no window to
// change.
CSlideShowController::~CSlideShowController() {
  SetControls(nullptr, nullptr, nullptr);
  SetSlideShow(nullptr);
}

void CSlideShowController::SetControls(CButton* automatic, CButton* manual, CEntryCombo* duration) {
  mAutomatic = automatic;
  mManual = manual;
  WatchEntry(mDuration, duration, [this] { EnterDurationByEditing(); });
}

void CSlideShowController::SetSlideShow(CSlideShow* show) {
  if (!Rebind(mShow, show)) return;
  // The input file is bound separately, as it is the sender of its own path changes.
  SetAudioFile(show ? &show->GetInputFile() : nullptr);
  Refresh();
}

void CSlideShowController::SetAudioFile(CPersistFile* file) { Rebind(mAudioFile, file); }

void CSlideShowController::PopulateDurationCombo() {
  if (!mShow.Get() || !mDuration) return;
  mDuration->ResetContent();
  for (int whole = 1; whole <= kListedSeconds; ++whole) mDuration->AddString(DurationText(whole));
}

// Automatic timing can be chosen only while the audio file has a path.
void CSlideShowController::ReflectAudioFile() {
  const CPersistFile* soundtrack = mAudioFile.Get();
  EnableControls({mAutomatic}, soundtrack && !soundtrack->GetFilePath().IsEmpty());
}

// With no show bound, neither button is checked and the combo is disabled. The duration can be
// edited only in manual mode.
void CSlideShowController::ReflectAutoDuration() {
  const CSlideShow* show = mShow.Get();
  const bool automatic = show && show->GetAutoDuration();
  Check(mManual, show && !automatic);
  Check(mAutomatic, automatic);
  EnableControls({mDuration}, show && !automatic);
}

void CSlideShowController::ReflectDuration() {
  if (mShow.Get() && mDuration) UComboBoxUtils::ShowText(*mDuration, DurationText(mShow.Get()->GetSlideDuration()));
}

void CSlideShowController::EnterAutoDuration() { EnterAutoDuration(true); }

void CSlideShowController::EnterManualDuration() { EnterAutoDuration(false); }

void CSlideShowController::EnterAutoDuration(bool automatic) {
  CSlideShow* show = mShow.Get();
  SnapBackUnless(show && show->SetAutoDuration(automatic), [this] { ReflectAutoDuration(); });
}

// Item 0 is one second, so index 2 enters 3 seconds. This holds only while PopulateDurationCombo
// adds the whole seconds in order from 1. With nothing selected the show's value is put back.
void CSlideShowController::EnterDuration() {
  const int item = mDuration ? mDuration->GetCurSel() : -1;
  if (item < 0)
    ReflectDuration();
  else
    EnterDuration(item + 1);
}

void CSlideShowController::EnterDurationByEditing() {
  if (!mDuration) return;
  double seconds = 0;
  if (UComboBoxUtils::ReadNumber(TextOf(mDuration), seconds))
    EnterDuration(seconds);
  else
    ReflectDuration();
}

// No range is tested here: the result of SetSlideDuration decides whether the entry stands or the
// combo returns to the show's value.
void CSlideShowController::EnterDuration(double seconds) {
  CSlideShow* show = mShow.Get();
  SnapBackUnless(show && show->SetSlideDuration(seconds), [this] { ReflectDuration(); });
}

// The list must be filled before ReflectDuration, because ResetContent clears the combo.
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
  return CSettingsController::Respond(code, sender, value1, value2);
}
