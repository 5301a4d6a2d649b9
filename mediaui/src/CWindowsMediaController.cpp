/*
 * Lets the user choose a Windows Media version and one of its profiles, by list, by step buttons
 * or by a prompt. The version decides which profiles are listed, so ReflectVersion refills the
 * profile list before it selects in it. The stepping and the prompt read that same list, which
 * means it must be filled even where it is not visible. Changes are written to the CWmCodec, and
 * its broadcasts come back through Respond to the Reflect methods.
 */
#include "mediaui/CWindowsMediaController.h"

#include <cstdlib>
#include <string>

#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/UComboBoxUtils.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "uikit/CSelector.h"
#include "uikit/UWindowsUtils.h"

void CWindowsMediaController::SetControls(CComboBox* versions, CComboBox* profiles) {
  mVersions = versions;
  mProfiles = profiles;
}

void CWindowsMediaController::SetProfileControls(CStatic* profile, CButton* select, CButton* previous, CButton* next) {
  mProfile = profile;
  mSelect = select;
  mPrevious = previous;
  mNext = next;
}

void CWindowsMediaController::SetWmCodec(CWmCodec* codec) { Bind(mWmCodec, codec); }

void CWindowsMediaController::PopulateVersionCombo() {
  if (!mVersions) return;
  mVersions->ResetContent();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system) return;
  // Versions without a profile are left out, so a list position is not a version number;
  // EnterVersion reads the number from the text instead.
  for (USHORT version = 1; version <= 9; ++version)
    if (system->HasProfile(version)) mVersions->AddString(std::to_string(version).c_str());
}

void CWindowsMediaController::PopulateProfileCombo() {
  const CWmCodec* codec = mWmCodec.Get();
  if (!mProfiles || !codec) return;
  mProfiles->ResetContent();
  const CDirectShowSystem* system = CDirectShowSystem::sSystem;
  if (!system) return;
  for (int i = 0; i < system->GetProfileCount(); ++i) {
    // A profile is listed if it has the codec's version, has audio, and has video exactly when
    // this is not an audio controller. In audio mode a profile with video fails because true !=
    // true is false.
    const CWmProfile* profile = system->GetProfile(i);
    if (profile->GetVersion() == codec->GetVersion() && profile->HasAudio() && profile->HasVideo() != mAudio)
      mProfiles->AddString(profile->GetName());
  }
}

void CWindowsMediaController::ReflectVersion() {
  if (mVersions && mWmCodec.Get()) {
    // A version that is not listed leaves no entry selected.
    if (mVersions->SelectString(-1, std::to_string(mWmCodec.Get()->GetVersion()).c_str()) < 0) mVersions->SetCurSel(-1);
  }
  // The refill drops the profile selection, so ReflectProfile has to come after it.
  PopulateProfileCombo();
  ReflectProfile();
}

void CWindowsMediaController::ReflectProfile() {
  const CWmCodec* codec = mWmCodec.Get();
  if (!codec) return;
  if (mProfiles) UComboBoxUtils::SelectExact(*mProfiles, codec->GetProfile());
  // The text shows the codec's profile even when the list has no such entry to select.
  UWindowsUtils::SetWindowTextA(mProfile, codec->GetProfile());
}

void CWindowsMediaController::EnterVersion() {
  CWmCodec* codec = mWmCodec.Get();
  if (!mVersions || !codec) return;
  CString text;
  // Two failures lead back to ReflectVersion: no selected text, or a version the codec refuses.
  SnapBackUnless(UComboBoxUtils::GetSelectedText(*mVersions, text) &&
                     codec->SetVersion(static_cast<unsigned short>(std::atoi(text))),
                 [this] { ReflectVersion(); });
}

void CWindowsMediaController::EnterProfile() {
  CWmCodec* codec = mWmCodec.Get();
  if (!mProfiles || !codec) return;
  CString name;
  SnapBackUnless(UComboBoxUtils::GetSelectedText(*mProfiles, name) && codec->SetProfile(name),
                 [this] { ReflectProfile(); });
}

void CWindowsMediaController::PromptProfile() {
  CWmCodec* codec = mWmCodec.Get();
  if (!mProfiles || !codec) return;
  CSelector selector;
  selector.SetTitle("Select Windows Media Profile");
  selector.SetPromptText("Please select a Windows Media profile from the list:");
  // The prompt offers what PopulateProfileCombo let through, with the current profile preselected.
  for (int i = 0; i < mProfiles->GetCount(); ++i) {
    CString name;
    mProfiles->GetLBText(i, name);
    selector.AddSelection(name, name == codec->GetProfile());
  }
  // A cancelled prompt or a refused profile leaves the codec and the controls as they were.
  if (selector.Prompt() && codec->SetProfile(selector.GetResponseText())) ReflectProfile();
}

void CWindowsMediaController::PreviousProfile() {
  // Stepping does not wrap: the first entry (0) and no selection (-1) both fail the test.
  if (mProfiles && mProfiles->GetCurSel() > 0) TakeProfileAt(mProfiles->GetCurSel() - 1);
}

void CWindowsMediaController::NextProfile() {
  // No selection counts as -1, so the first entry is taken.
  if (mProfiles && mProfiles->GetCurSel() < mProfiles->GetCount() - 1) TakeProfileAt(mProfiles->GetCurSel() + 1);
}

void CWindowsMediaController::TakeProfileAt(int index) {
  CWmCodec* codec = mWmCodec.Get();
  // Callers have already checked mProfiles and the range of index; the codec is checked here.
  if (!codec) return;
  CString name;
  mProfiles->GetLBText(index, name);
  if (codec->SetProfile(name)) ReflectProfile();
}

void CWindowsMediaController::Refresh() {
  PopulateVersionCombo();
  ReflectVersion();
}

bool CWindowsMediaController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mWmCodec.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kWmCodecVersionCode:
      ReflectVersion();
      return true;
    case kWmCodecProfileCode:
      ReflectProfile();
      return true;
    default:
      return CSettingsController::Respond(code, sender, value1, value2);
  }
}

char* CWindowsMediaController::GetText(bool&) { return Scratch(mWmCodec.Get() ? mWmCodec.Get()->GetProfile() : CString()); }
