/*
 * Runs a settings page that moves two aspect ratios and a scaling mode between the filter's
 * settings and the dialog. ReadValues copies the settings into members, ShowValues paints the
 * controls from those members, OnCommand records the user's edits in them and WriteValues sends
 * them back. The input and output ratios share one code path, driven by the kGroups table, so a
 * change to ShowGroup or OnGroupCommand affects both.
 */
#include "videofilters/CScalingPage.h"

#include "PageTemplates.h"

namespace {

using namespace pagetemplates;

// The two ratio labels have ids because ShowGroup hides them; "Scaling:" is never addressed, so it
// takes -1.
const SDialogTemplate kTemplate = Page(250, 104, {
    {CScalingPage::kUseStreamCheck, WC_BUTTON, "Use Input Stream Aspect Ratio Automatically", 7, 7, 236, 10, kCheck},
    Label("Input Aspect Ratio:", 17, 25, CScalingPage::kInputLabel, 76),
    List(CScalingPage::kInputCombo, 96, 22, 90, 90),
    Edit(CScalingPage::kInputEdit, 192, 22, 50),
    {CScalingPage::kUseInputCheck, WC_BUTTON, "Use Input Aspect Ratio", 7, 44, 236, 10, kCheck},
    Label("Output Aspect Ratio:", 17, 62, CScalingPage::kOutputLabel, 76),
    List(CScalingPage::kOutputCombo, 96, 59, 90, 90),
    Edit(CScalingPage::kOutputEdit, 192, 59, 50),
    Label("Scaling:", 7, 86, -1, 76),
    List(CScalingPage::kScalingCombo, 96, 83, 146, 60),
});
const SStringResource kTitle{"Scaling"};
// Must stay below kTemplate and kTitle: it takes their addresses, and objects in one file are
// initialized from top to bottom.
const CResourceRegistration sResources(&kTemplate, {{RT_DIALOG, CScalingPage::kDialogId, &kTemplate},
                                                    {RT_STRING, CScalingPage::kTitleId, &kTitle}});


// "Other..." has to stay last, since ShowGroup searches the entries before it and its -1 is a
// marker, not a ratio.
constexpr SPageChoice kAspectRatios[] = {
    {"Same As Input", 0}, {"4 : 3", 4.0 / 3.0}, {"16 : 9", 16.0 / 9.0}, {"2.11", 2.11}, {"2.35", 2.35}, {"Other...", -1}};
constexpr SPageChoice kScalings[] = {
    {"Scale to fit", kScaleToFit}, {"Pan&Scan / Tilt&Scan", kPanScan}, {"Letterbox / Pillarbox", kLetterBox}};

}  // namespace

// Member pointers tie each check box to the flag and ratio it governs. A set flag means the ratio
// is supplied automatically, so the rest of its group is hidden.
const CScalingPage::SGroup CScalingPage::kGroups[2] = {
    {kUseStreamCheck, kInputLabel, kInputCombo, kInputEdit, &CScalingPage::mUseStreamAspectRatio,
     &CScalingPage::mInputAspectRatio},
    {kUseInputCheck, kOutputLabel, kOutputCombo, kOutputEdit, &CScalingPage::mUseInputAspectRatio,
     &CScalingPage::mOutputAspectRatio},
};

std::span<const SPageChoice> CScalingPage::AspectRatios() { return kAspectRatios; }

void CScalingPage::ReadValues() {
  Settings()->GetUseStreamAspectRatio(&mUseStreamAspectRatio);
  Settings()->GetInputAspectRatio(&mInputAspectRatio);
  Settings()->GetUseInputAspectRatio(&mUseInputAspectRatio);
  Settings()->GetOutputAspectRatio(&mOutputAspectRatio);
  Settings()->GetVideoScaling(&mScaling);
}

// A ratio is sent only while its automatic flag is off. Reading back afterwards replaces a ratio
// that was not sent with the filter's own.
void CScalingPage::WriteValues() {
  Settings()->SetUseStreamAspectRatio(mUseStreamAspectRatio);
  if (!mUseStreamAspectRatio) Settings()->SetInputAspectRatio(mInputAspectRatio);
  Settings()->SetUseInputAspectRatio(mUseInputAspectRatio);
  if (!mUseInputAspectRatio) Settings()->SetOutputAspectRatio(mOutputAspectRatio);
  Settings()->SetVideoScaling(mScaling);
  ReadValues();  // what the filter took
}

void CScalingPage::ShowValues() {
  for (const SGroup& group : kGroups) {
    Fill(group.combo, std::span(kAspectRatios));
    Check(group.check, this->*group.flag);
    ShowGroup(group);
  }
  Fill(kScalingCombo, kScalings);
  Select(kScalingCombo, IndexOf(kScalings, mScaling));
}

void CScalingPage::ShowGroup(const SGroup& group) {
  const bool hidden = this->*group.flag;
  ShowItem(group.label, !hidden);
  ShowItem(group.combo, !hidden);
  const double ratio = this->*group.ratio;
  ShowDecimal(group.edit, ratio);
  // A ratio of 2.35 finds entry 4, so the list shows it and the edit box stays hidden; 1.85 finds
  // nothing, so "Other..." is selected and the box appears.
  const int entry = IndexOf(std::span(kAspectRatios).first(kOtherEntry), ratio);
  Select(group.combo, entry >= 0 ? entry : kOtherEntry);
  ShowItem(group.edit, !hidden && entry < 0);
}

bool CScalingPage::OnGroupCommand(const SGroup& group, int id, int code) {
  if (id == group.check && code == BN_CLICKED) {
    // The flag must change before Show, because ShowGroup decides from it what to hide.
    Change(this->*group.flag, Checked(group.check));
    Show();
    return true;
  }
  // A chosen entry is its ratio ("Other..." keeps the one there is); a typed one is read while
  // the edit box shows.
  if (id == group.combo && code == CBN_SELCHANGE) {
    const int entry = Selected(group.combo);
    if (entry >= 0 && entry < kOtherEntry) {
      Change(this->*group.ratio, kAspectRatios[entry].value);
      Show();  // an entry of its own: the edit box goes
    }
    return true;
  }
  if (id == group.edit && code == EN_CHANGE) {
    if (ItemShown(group.edit)) Change(this->*group.ratio, ReadDecimal(group.edit));
    return true;
  }
  return false;
}

bool CScalingPage::OnCommand(int id, int code) {
  for (const SGroup& group : kGroups)
    if (OnGroupCommand(group, id, code)) return true;
  if (id != kScalingCombo || code != CBN_SELCHANGE) return false;
  // The choice table holds its values as doubles, so the scaling goes through int on its way back
  // to the enum. A negative index means no selection and changes nothing.
  if (const int entry = Selected(kScalingCombo); entry >= 0)
    Change(mScaling, static_cast<TVideoScaling>(static_cast<int>(kScalings[entry].value)));
  return true;
}
