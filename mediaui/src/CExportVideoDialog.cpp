/*
 * Builds the video export pages from two choices made when the dialog opens. mAcceptFile decides
 * between an output file and an output folder, and the container in mVideoType decides between AVI
 * pages and a Windows Media page. The path page is added first in both cases.
 */
#include "mediaui/CExportVideoDialog.h"

#include "mediaui/ResourceIds.h"

CExportVideoDialog::CExportVideoDialog(CWnd* parent) : CExportDialog(parent) {}

BOOL CExportVideoDialog::OnInitDialog() {
  CExportDialog::OnInitDialog();
  mWmMonitor.SetVideoInput(mVideoInput);
  mWmMonitor.SetMedia(&mVideoType);
  if (mAcceptFile) {
    // A file's extension follows the container; a folder's path is left as it is.
    mWmMonitor.SetFile(&mFile);
    AddPage("Output File", mFilePanel, mediaui::kCompactFilePathPanelId);
    mFilePanel.SetFile(&mFile);
    mFilePanel.SetOpenFile(false);
    mFilePanel.SetMediaInfo(&mVideoType);
  } else {
    AddPage("Output Directory", mFolderPanel, mediaui::kExportDirectoryPathPanelId);
    mFolderPanel.SetFile(&mFile);
  }
  // The container is read once here, so AVI gives three pages and any other container two.
  if (mVideoType.GetSplitterType() == kSplitterAvi) {
    AddPage("Video Settings", mVideoCodecPanel, mediaui::kWideVideoCodecPanelId);
    mVideoCodecPanel.SetVideoCodec(&mVideoType.GetVideoCodec());
    mVideoCodecPanel.SetVideoOutput(&mVideoType.GetVideoOutput());
    AddPage("Audio Settings", mAudioCodecPanel, mediaui::kWideAudioCodecPanelId);
    mAudioCodecPanel.SetSplitterType(kSplitterAvi);
    mAudioCodecPanel.SetAudioCodec(&mVideoType.GetAudioCodec());
  } else {
    AddPage("Windows Media Settings", mWmPanel, mediaui::kWideWindowsMediaPanelId);
    mWmPanel.SetWmCodec(&mVideoType.GetWmCodec());
    mWmPanel.SetVideoOutput(&mVideoType.GetVideoOutput());
  }
  SetPathPage(0);
  ShowPage(0);
  return TRUE;
}

// The base OnOK calls this before it tests the path. It must follow the same flag as OnInitDialog,
// since just one of the two panels was given the file.
void CExportVideoDialog::EnterPath() {
  if (mAcceptFile)
    mFilePanel.EnterFilePath();
  else
    mFolderPanel.EnterFilePath();
}
