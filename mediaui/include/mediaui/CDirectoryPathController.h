#pragma once
// The output folder line: an entry with the folder's path, a browse button that asks for a
// folder, and an explore button that opens the folder on the desktop (enabled only for a path).
// The folder is kept with one '/' at its end, so that file names can follow it directly.
#include "mediaui/CSettingsController.h"

class CButton;
class CEntryField;
class CPersistFile;

class CDirectoryPathController : public CSettingsController {
 public:
  // `open`: the folder prompt asks for an existing folder; else it also offers to make one.
  explicit CDirectoryPathController(bool open);

  void SetControls(CEntryField* entry, CButton* browse, CButton* explore);
  void SetFile(CPersistFile* file);
  CPersistFile* GetFile() const { return mFile.Get(); }
  void SetOpenFile(bool open) { mOpen = open; }

  void ReflectFilePath();
  // The entry's text, with a '/' appended to a path that does not end in one.
  void EnterFilePath();
  // Asks for a folder; a chosen one goes into the entry and is entered.
  void PromptFilePath();
  // Opens the folder on the desktop.
  void BrowseDirectory();

  void Refresh() override { ReflectFilePath(); }
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 private:
  bool mOpen;
  CWatchedPointer<CPersistFile> mFile;
  CEntryField* mEntry = nullptr;
  CButton* mBrowse = nullptr;
  CButton* mExplore = nullptr;
};
