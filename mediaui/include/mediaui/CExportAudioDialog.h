#pragma once
// The paged "Export" dialog of a sound: its output settings and the file it is written to. Like
// the video export dialog it edits copies only, read back after IDOK.
#include "mediadata/CAudioFileNameMonitor.h"
#include "mediadata/CAudioWriterMonitor2.h"
#include "mediadata/CPersistFile.h"
#include "mediadata/CVideoType.h"
#include "mediaui/CAudioCodecMonitor.h"
#include "mediaui/CAudioOutputPanel.h"
#include "mediaui/CFilePathPanel.h"
#include "mediaui/CWmVideoWriterMonitor.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CStatic.h"

class CAudioInput;

class CExportAudioDialog : public CDialog {
 public:
  explicit CExportAudioDialog(CWnd* parent = nullptr);

  void SetFile(CPersistFile& file) { mFile = file; }
  CPersistFile& GetFile() { return mFile; }
  void SetVideoType(CVideoType& type) { mVideoType = type; }
  CVideoType& GetVideoType() { return mVideoType; }
  // Kept for the caller; the dialog does not read it.
  void SetVideoInput(CAudioInput* input) { mSource = input; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // An empty path shows its page and asks for one; the dialog stays open.
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  CPersistFile mFile;
  CVideoType mVideoType;
  CAudioFileNameMonitor mFileNameMonitor;
  CAudioWriterMonitor2 mAudioWriterMonitor;
  CWmVideoWriterMonitor mWmMonitor{true};
  CAudioCodecMonitor mCodecMonitor;
  CFilePathPanel mFilePanel{0, false};
  CAudioOutputPanel mOutputPanel;
  CStatic mPagePlace;
  CButton mNext;
  CButton mPrevious;
  CComboBox mPages;
  CAudioInput* mSource = nullptr;
};
