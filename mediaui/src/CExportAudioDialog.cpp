/*
 * Fills the export dialog with an audio settings page and an output file page. The pages and the
 * three monitors work on the same mVideoType and mFile, so a setting changed on one page is seen
 * by the others. The base OnInitDialog runs first because AddPage needs the attached controls.
 */
#include "mediaui/CExportAudioDialog.h"

#include "mediaui/ResourceIds.h"
#include "mediaui/UPanelTemplates.h"

namespace {

constexpr LONG kAudioFiles = 2;  // the save prompter offers sound files

}  // namespace

CExportAudioDialog::CExportAudioDialog(CWnd* parent)
    : CExportDialog(parent), mOutputPanel(kAudioExportPanelId) {}

BOOL CExportAudioDialog::OnInitDialog() {
  CExportDialog::OnInitDialog();
  mFileNameMonitor.SetMediaInfo(&mVideoType);
  mFileNameMonitor.SetFile(&mFile);
  mAudioWriterMonitor.SetVideoType(&mVideoType);
  // The compressor is judged against the container the settings hold.
  mCodecMonitor.SetSplitterType(mVideoType.GetSplitterType());
  mCodecMonitor.SetAudioCodec(&mVideoType.GetAudioCodec());
  mWmMonitor.SetWmCodec(&mVideoType.GetWmCodec());
  AddPage("Audio Settings", mOutputPanel, mediaui::kCompactAudioOutputPanelId);
  mOutputPanel.SetVideoType(&mVideoType);
  AddPage("Output File", mFilePanel, mediaui::kCompactFilePathPanelId);
  mFilePanel.SetFile(&mFile);
  mFilePanel.SetOpenFile(false);
  mFilePanel.SetMediaType(kAudioFiles);
  mFilePanel.SetMediaInfo(&mVideoType);
  // Page numbers follow the AddPage calls: 1 is the output file page, brought up when OK finds no
  // path.
  SetPathPage(1);
  ShowPage(0);
  return TRUE;
}
