#pragma once
// The paged "Export" dialog of a video: where it is written (a file, or a folder for several) and
// with which settings. It edits copies only: the caller hands the file and settings in before
// DoModal and reads them back after IDOK, so Cancel leaves the caller's objects as they were.
// An AVI gets "Video Settings" and "Audio Settings" pages, any other container "Windows Media
// Settings".
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CDirectoryPathPanel.h"
#include "mediaui/CExportDialog.h"
#include "mediaui/CFilePathPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mediaui/CWmVideoWriterMonitor.h"

class CVideoInput;

class CExportVideoDialog : public CExportDialog {
 public:
  explicit CExportVideoDialog(CWnd* parent = nullptr);

  // The source whose size an output that keeps the input size takes; not owned.
  void SetVideoInput(CVideoInput* input) { mVideoInput = input; }
  // True (the default): the first page asks for an output file, whose extension follows the
  // container; false: for an output folder. Before DoModal.
  void SetAcceptFile(bool acceptFile) { mAcceptFile = acceptFile; }
  // Shown under the folder's entry.
  void SetHelpText(const char* text) { mFolderPanel.SetHelpText(text); }

 protected:
  BOOL OnInitDialog() override;
  void EnterPath() override;

 private:
  CWmVideoWriterMonitor mWmMonitor{false};
  CDirectoryPathPanel mFolderPanel{0};
  CFilePathPanel mFilePanel{0, false};
  CVideoCodecPanel mVideoCodecPanel{0};
  CAudioCodecPanel mAudioCodecPanel{0};
  CWindowsMediaPanel mWmPanel{0, false};
  bool mAcceptFile = true;
  CVideoInput* mVideoInput = nullptr;
};
