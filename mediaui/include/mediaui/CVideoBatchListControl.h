#pragma once
// The main program's conversion list: files with video, with their duration, size and sound.
#include "mediaui/CMediaBatchListControl.h"

class CVideoBatchListControl : public CMediaBatchListControl {
 public:
  CVideoBatchListControl() { SetWantVideo(true); }

  void CreateListHeaders() override;
  CString GetObjectText(CPersistObject* object, int column, bool fullText) override;
  void FillFilePrompter(CFilePrompter& prompter) override;
  void InformRejectedFiles(const std::vector<CPath*>& paths) override;
};
