#pragma once
// The folder of the skin in use, whose "skin.ini" keeps the windows' positions. The first folder
// made is the one every skin location binds to; changing its folder makes them all load again.
#include "enginebase/CBroadcaster.h"
#include "mfc/CString.h"
#include "uikit/CIniProfile.h"

constexpr LONG kSkinLoadMessage = 3950045;
constexpr LONG kSkinSaveMessage = 3950046;

class CSkinFolder : public CBroadcaster {
 public:
  // `folder` ends with its separator; the ini file is the folder followed by "skin.ini".
  explicit CSkinFolder(const char* folder);
  ~CSkinFolder() override;

  // Another folder: every location loads from its "skin.ini". The same folder does nothing.
  void SetFolder(const char* folder);
  // Every location of the first folder loads, or saves.
  static void LoadAll();
  static void SaveAll();

  CString& GetFolder() { return mFolder; }
  CIniProfile* GetIniFile() { return &mIniFile; }

  // The first folder made, until it goes; none takes its place then.
  static CSkinFolder* sSkinFolder;

 private:
  void Store(const char* folder);

  CIniProfile mIniFile;
  CString mFolder;
};
