#pragma once
// A file line: an entry with the file's path, a browse button that asks for a file (or a folder),
// an explore button that opens the file's folder and a play button that opens the file in the
// desktop's player; both are enabled only for a path. The summary is the file's name, unusable
// when there is none.
#include "mediaui/CSettingsController.h"

class CButton;
class CEntryField;
class CFilePrompter;
class CMediaInfo;
class CPersistFile;

class CFilePathController : public CSettingsController {
 public:
  // `open`: the prompt asks for an existing file; else for a file to save.
  explicit CFilePathController(bool open);

  void SetControls(CEntryField* entry, CButton* browse, CButton* explore, CButton* play);
  void SetFile(CPersistFile* file);
  CPersistFile* GetFile() const { return mFile.Get(); }
  void SetOpenFile(bool open) { mOpen = open; }
  // Browse asks for a folder instead of a file.
  void SetIsDirectory(bool directory) { mIsDirectory = directory; }
  // Its container chooses the save prompt's filter; not listened to.
  void SetMediaInfo(CMediaInfo* info) { mMediaInfo = info; }
  // 1 video files, 2 audio files.
  void SetMediaType(LONG type) { mMediaType = type; }

  void ReflectFilePath();
  void EnterFilePath();
  void PromptFilePath();
  void OpenFile();
  void OpenFolder();

  void Refresh() override { ReflectFilePath(); }
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The file filters of the prompt.
  virtual void FillPrompter(CFilePrompter* prompter);
  using CSettingsController::GetText;
  char* GetText(bool& ok) override;

 protected:
  bool IsOpen() const { return mOpen; }
  CMediaInfo* GetMediaInfo() const { return mMediaInfo; }

 private:
  bool mOpen;
  bool mIsDirectory = false;
  LONG mMediaType = 1;
  CMediaInfo* mMediaInfo = nullptr;
  CWatchedPointer<CPersistFile> mFile;
  CEntryField* mEntry = nullptr;
  CButton* mBrowse = nullptr;
  CButton* mExplore = nullptr;
  CButton* mPlay = nullptr;
};
