/*
 * Starts the program and answers its application-wide commands. The constructor sets the ids and
 * registers the resources; InitInstance then registers the modules, runs the base's start and
 * shows the main frame, in that order. The message map sends the about, web and download commands
 * to base class methods, while Options is handled here and keeps its result in a static member of
 * the audio decoder.
 */
#include "lustrex/CLustrexApp.h"

#include "lustrex/CLustrexFrame.h"
#include "lustrex/ResourceIds.h"
#include "mediaruntime/CMpegAudioDecoder.h"
#include "mediaruntime/StFilterRegistration.h"
#include "mediaui/CDirectShowSettingsDialog.h"
#include "mfc/StandardIds.h"
#include "uikit/CRegistry.h"
#include "uikit/UDirectoryUtils.h"

namespace {

constexpr UINT kAboutCommand = 57664;
constexpr UINT kWebCommand = 32783;
constexpr UINT kOptionsCommand = 32808;
// WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE
constexpr DWORD kFrameStyle = 0xCF8000;

}  // namespace

CLustrexApp::CLustrexApp() {
  mApplicationId.SetId(kLustrexApplicationId);
  mSplashBitmapId = lustrex::kSplashBitmapId;
  lustrex::RegisterResources();
}

// The folder of the last registration is kept in the registry, so a start from the same folder
// returns early and a start from another folder registers again. An empty folder registers
// nothing.
void CLustrexApp::RegisterModulesOnce() {
  const CString folder = UDirectoryUtils::GetAppDirectory();
  CRegistry registered("Modules", "Folder");
  if (folder.IsEmpty() || registered.GetTextValueInRegistry("") == folder) return;
  StFilterRegistration registration(true);
  registered.SetTextValueInRegistry(folder);
}

BOOL CLustrexApp::InitInstance() {
  // The catalogue made by the base's start looks the modules up in the registry.
  RegisterModulesOnce();
  if (!CZelkinDirectShowApp::InitInstance()) return FALSE;
  auto* frame = new CLustrexFrame;
  m_pMainWnd = frame;
  // A frame whose creation failed has already destroyed itself.
  if (!frame->LoadFrame(lustrex::kMainFrameId, kFrameStyle, nullptr, nullptr)) {
    // The frame object is gone by now, so the pointer set above would dangle.
    m_pMainWnd = nullptr;
    return FALSE;
  }
  // LoadFrame has given the frame its icon of the same id, big and small.
  frame->ShowWindow(SW_SHOW);
  frame->UpdateWindow();
  return TRUE;
}

void CLustrexApp::Options() {
  CDirectShowSettingsDialog dialog;
  dialog.SetChannel(CMpegAudioDecoder::sChannel);
  // Leaving the dialog other than by OK keeps the old channel.
  if (dialog.DoModal() == IDOK) CMpegAudioDecoder::sChannel = static_cast<int>(dialog.GetChannel());
}

BEGIN_MESSAGE_MAP(CLustrexApp, CZelkinDirectShowApp)
ON_COMMAND(kAboutCommand, &CZelkinApp::About)
ON_COMMAND(kWebCommand, &CZelkinApp::Web)
ON_COMMAND(32771, &CZelkinDirectShowApp::DownloadDirectShow)
ON_COMMAND(32798, &CZelkinDirectShowApp::DownloadWindowsMediaFormat)
ON_COMMAND(32799, &CZelkinDirectShowApp::DownloadDivxCodec)
ON_COMMAND(32805, &CZelkinDirectShowApp::DownloadQuickTime)
ON_COMMAND(32809, &CZelkinDirectShowApp::DownloadLameAcm)
ON_COMMAND(32810, &CZelkinDirectShowApp::DownloadXvidCodec)
ON_COMMAND(kOptionsCommand, &CLustrexApp::Options)
END_MESSAGE_MAP()
