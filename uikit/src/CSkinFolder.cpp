/*
 * Holds the folder of the current skin with its skin.ini and tells listeners to load or save; the
 * first instance becomes the shared one that LoadAll and SaveAll use.
 */
#include "uikit/CSkinFolder.h"

CSkinFolder* CSkinFolder::sSkinFolder = nullptr;

CSkinFolder::CSkinFolder(const char* folder) {
  Store(folder);
  if (!sSkinFolder) sSkinFolder = this;
}

CSkinFolder::~CSkinFolder() {
  if (sSkinFolder == this) sSkinFolder = nullptr;
}

void CSkinFolder::Store(const char* folder) {
  mFolder = folder;
  // No separator is added, so the folder must already end in one.
  CString ini = mFolder;
  ini += "skin.ini";
  mIniFile.SetIniFile(ini);
}

void CSkinFolder::SetFolder(const char* folder) {
  if (mFolder == folder) return;
  Store(folder);
  Broadcast(kSkinLoadMessage, nullptr, nullptr);
}

void CSkinFolder::LoadAll() {
  if (sSkinFolder) sSkinFolder->Broadcast(kSkinLoadMessage, nullptr, nullptr);
}

void CSkinFolder::SaveAll() {
  if (sSkinFolder) sSkinFolder->Broadcast(kSkinSaveMessage, nullptr, nullptr);
}
