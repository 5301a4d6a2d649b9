/*
 * Lets the user pick an effect and a sensitivity from two drop-down lists. Values travel from the
 * settings into members, on to the list selections, and back again when written. List positions
 * are never stored: IndexOf turns a value into a position for display, and OnCommand turns the
 * position back into a value.
 */
#include "videofilters/CVideoEffectPage.h"

#include "PageTemplates.h"

#include "videofilters/USensitivityChoices.h"

namespace {

using namespace pagetemplates;

const SDialogTemplate kTemplate = Page(160, 52, {
    Label("Effect:", 7, 9),
    List(CVideoEffectPage::kEffectCombo, 72, 7, 80, 90),
    Label("Sensitivity:", 7, 29),
    List(CVideoEffectPage::kSensitivityCombo, 72, 27, 80, 120),
});
const SStringResource kTitle{"Video Effect"};
const CResourceRegistration sResources(&kTemplate, {{RT_DIALOG, CVideoEffectPage::kDialogId, &kTemplate},
                                                    {RT_STRING, CVideoEffectPage::kTitleId, &kTitle}});


// Position and effect number are unrelated: choosing "Sepia" gives index 2 and stores 101. Entries
// can be reordered freely as long as each keeps its number.
constexpr SPageChoice kEffects[] = {
    {"None", 0}, {"Grey Scale", 100}, {"Sepia", 101}, {"Sculpture", 201}, {"Line Art", 200}};

}  // namespace

std::span<const SPageChoice> CVideoEffectPage::Effects() { return kEffects; }

void CVideoEffectPage::ReadValues() {
  Settings()->GetEffect(&mEffect);
  Settings()->GetSensitivity(&mSensitivity);
}

void CVideoEffectPage::WriteValues() {
  Settings()->SetEffect(mEffect);
  Settings()->SetSensitivity(mSensitivity);
}

void CVideoEffectPage::ShowValues() {
  Fill(kEffectCombo, kEffects);
  Select(kEffectCombo, IndexOf(kEffects, mEffect));
  Fill(kSensitivityCombo, USensitivityChoices::Get());
  Select(kSensitivityCombo, IndexOf(USensitivityChoices::Get(), mSensitivity));
}

bool CVideoEffectPage::OnCommand(int id, int code) {
  if (code != CBN_SELCHANGE || (id != kEffectCombo && id != kSensitivityCombo)) return false;
  const int index = Selected(id);
  // With nothing selected the index is negative; the message still counts as handled, but neither
  // table is read.
  if (index < 0) return true;
  if (id == kEffectCombo) Change(mEffect, static_cast<int>(kEffects[index].value));
  else Change(mSensitivity, static_cast<BYTE>(USensitivityChoices::Get()[index].value));
  return true;
}
