#pragma once
// The paged "Export" dialog of a sound: its output settings ("Audio Settings") and the file it
// is written to ("Output File"), whose extension follows the container. Like the video export
// dialog it edits copies only, read back after IDOK.
#include "mediadata/CAudioFileNameMonitor.h"
#include "mediadata/CAudioWriterMonitor2.h"
#include "mediaui/CAudioCodecMonitor.h"
#include "mediaui/CAudioOutputPanel.h"
#include "mediaui/CExportDialog.h"
#include "mediaui/CFilePathPanel.h"
#include "mediaui/CWmVideoWriterMonitor.h"

class CAudioInput;

class CExportAudioDialog : public CExportDialog {
 public:
  explicit CExportAudioDialog(CWnd* parent = nullptr);

  // Kept for the caller; the dialog does not read it.
  void SetVideoInput(CAudioInput* input) { mSource = input; }

 protected:
  BOOL OnInitDialog() override;
  void EnterPath() override { mFilePanel.EnterFilePath(); }

 private:
  CAudioFileNameMonitor mFileNameMonitor;
  CAudioWriterMonitor2 mAudioWriterMonitor;
  CWmVideoWriterMonitor mWmMonitor{true};
  CAudioCodecMonitor mCodecMonitor;
  CFilePathPanel mFilePanel{0, false};
  CAudioOutputPanel mOutputPanel;
  CAudioInput* mSource = nullptr;
};
