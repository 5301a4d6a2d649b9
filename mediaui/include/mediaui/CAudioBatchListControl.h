#pragma once
// An audio conversion list: files with sound, with their duration and sound format.
#include "mediaui/CMediaBatchListControl.h"

class CAudioBatchListControl : public CMediaBatchListControl {
 public:
  CAudioBatchListControl() { SetWantVideo(false); }

  void CreateListHeaders() override;
  CString GetObjectText(CPersistObject* object, int column, bool fullText) override;
  void FillFilePrompter(CFilePrompter& prompter) override;
  void InformRejectedFiles(const std::vector<CPath*>& paths) override;
};
