/*
 * Keeps a rectangle in the ini file of the shared skin folder. The constructor registers with that
 * folder, whose load and save broadcasts reach ListenToMessage and run Load or Save. Both return
 * false and change nothing when the location is not bound to the folder.
 */
#include "uikit/CSkinLocation.h"

#include "uikit/CSkinFolder.h"

CSkinLocation::CSkinLocation(const char* name)
    : mLeftValue(name, "Left"), mTopValue(name, "Top"), mWidthValue(name, "Width"), mHeightValue(name, "Height") {
  CSkinFolder* folder = CSkinFolder::sSkinFolder;
  if (!folder) return;
  folder->AddListener(this);
  mIniFile = folder->GetIniFile();
  for (CRegistry* value : {&mLeftValue, &mTopValue, &mWidthValue, &mHeightValue}) value->SetIniFile(mIniFile);
}

// Bound to the skin folder that still exists: a location never reads or writes the registry.
bool CSkinLocation::Bound() const {
  // The comparison also rejects a different folder object that has since become the shared one,
  // because the four values were bound to the ini file of the first.
  return CSkinFolder::sSkinFolder && mIniFile && CSkinFolder::sSkinFolder->GetIniFile() == mIniFile;
}

bool CSkinLocation::Load() {
  if (!Bound()) return false;
  mLeft = mLeftValue.GetValue(mLeft);
  mTop = mTopValue.GetValue(mTop);
  mWidth = mWidthValue.GetValue(mWidth);
  mHeight = mHeightValue.GetValue(mHeight);
  return true;
}

bool CSkinLocation::Save() {
  if (!Bound()) return false;
  mLeftValue.SetValue(mLeft);
  mTopValue.SetValue(mTop);
  mWidthValue.SetValue(mWidth);
  mHeightValue.SetValue(mHeight);
  return true;
}

bool CSkinLocation::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kSkinLoadMessage) return Load();
  if (message == kSkinSaveMessage) return Save();
  return CListener::ListenToMessage(message, p1, p2);
}
