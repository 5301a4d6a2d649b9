#pragma once
// The paged "Export" dialog of a video: where it is written (a file, or a folder for several) and
// with which settings. It edits copies only: the caller hands the file and settings in before
// DoModal and reads them back after IDOK, so Cancel leaves the caller's objects as they were.
#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoType.h"
#include "mediaui/CAudioCodecPanel.h"
#include "mediaui/CDirectoryPathPanel.h"
#include "mediaui/CFilePathPanel.h"
#include "mediaui/CVideoCodecPanel.h"
#include "mediaui/CWindowsMediaPanel.h"
#include "mediaui/CWmVideoWriterMonitor.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CStatic.h"

class CVideoInput;

class CExportVideoDialog : public CDialog {
 public:
  explicit CExportVideoDialog(CWnd* parent = nullptr);

  void SetFile(CPersistFile& file) { mFile = file; }
  CPersistFile& GetFile() { return mFile; }
  void SetVideoType(CVideoType& type) { mVideoType = type; }
  CVideoType& GetVideoType() { return mVideoType; }
  // The source whose size an output that keeps the input size takes; not owned.
  void SetVideoInput(CVideoInput* input) { mVideoInput = input; }
  // True (the default): the first page asks for an output file; false: for an output folder,
  // whose path keeps its extension. Before DoModal.
  void SetAcceptFile(bool acceptFile) { mAcceptFile = acceptFile; }
  // Shown under the folder's entry.
  void SetHelpText(const char* text) { mFolderPanel.SetHelpText(text); }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // An empty path shows its page and asks for one; the dialog stays open.
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  CPersistFile mFile;
  CVideoType mVideoType;
  CWmVideoWriterMonitor mWmMonitor{false};
  CDirectoryPathPanel mFolderPanel{0};
  CFilePathPanel mFilePanel{0, false};
  CVideoCodecPanel mVideoCodecPanel{0};
  CAudioCodecPanel mAudioCodecPanel{0};
  CWindowsMediaPanel mWmPanel{0, false};
  CStatic mPagePlace;
  CButton mNext;
  CButton mPrevious;
  CComboBox mPages;
  bool mAcceptFile = true;
  CVideoInput* mVideoInput = nullptr;
};
