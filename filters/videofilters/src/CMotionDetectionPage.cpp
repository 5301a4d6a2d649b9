/*
 * Shows the property page for the motion detector's sensitivity and motion duration, each as a
 * list. Both values are read from the filter, kept in the page while the user edits, and written
 * back together.
 */
#include "videofilters/CMotionDetectionPage.h"

#include "PageTemplates.h"

#include "videofilters/USensitivityChoices.h"

namespace {

using namespace pagetemplates;

const SDialogTemplate kTemplate = Page(160, 52, {
    Label("Sensitivity:", 7, 9),
    List(CMotionDetectionPage::kSensitivityCombo, 72, 7, 80, 120),
    Label("Motion Duration:", 7, 29),
    List(CMotionDetectionPage::kDurationCombo, 72, 27, 80, 60),
});
const SStringResource kTitle{"Motion Detection"};
const CResourceRegistration sResources(&kTemplate, {{RT_DIALOG, CMotionDetectionPage::kDialogId, &kTemplate},
                                                    {RT_STRING, CMotionDetectionPage::kTitleId, &kTitle}});


// The order of these entries is tied to DurationIndex, which returns positions in this table.
constexpr SPageChoice kDurations[] = {{"1 Second", 1.0}, {"2 Seconds", 2.0}, {"3 Seconds", 3.0}};

}  // namespace

// Picks the nearest entry, since the filter may hold a duration the list lacks: 1.4 gives index 0,
// 2.0 gives 1 and 7.0 gives 2. Just the selection is rounded; mDuration keeps the value read.
int CMotionDetectionPage::DurationIndex(double seconds) {
  if (seconds < 1.5) return 0;
  return seconds < 2.5 ? 1 : 2;
}

void CMotionDetectionPage::ReadValues() {
  Settings()->GetSensitivity(&mSensitivity);
  Settings()->GetMotionDuration(&mDuration);
}

void CMotionDetectionPage::WriteValues() {
  Settings()->SetSensitivity(mSensitivity);
  Settings()->SetMotionDuration(mDuration);
}

void CMotionDetectionPage::ShowValues() {
  Fill(kSensitivityCombo, USensitivityChoices::Get());
  Select(kSensitivityCombo, IndexOf(USensitivityChoices::Get(), mSensitivity));
  Fill(kDurationCombo, kDurations);
  Select(kDurationCombo, DurationIndex(mDuration));
}

bool CMotionDetectionPage::OnCommand(int id, int code) {
  // Returning false leaves other controls and notifications to the caller.
  if (code != CBN_SELCHANGE || (id != kSensitivityCombo && id != kDurationCombo)) return false;
  const int index = Selected(id);
  // With nothing selected the message still counts as handled, but a negative index must not reach
  // the tables.
  if (index < 0) return true;
  if (id == kSensitivityCombo) Change(mSensitivity, static_cast<BYTE>(USensitivityChoices::Get()[index].value));
  else Change(mDuration, kDurations[index].value);
  return true;
}
