/*
 * Runs the start and end of an application that uses DirectShow or, if mWindowsMedia is set,
 * Windows Media. InitInstance installs the application's prompter, then the StDirectShow guard,
 * then the system object built on the probes, and last checks the version. ExitInstance undoes
 * these in reverse order.
 */
#include "mediaruntime/CZelkinDirectShowApp.h"

#include <utility>

#include "mediaruntime/CCatalogueProbes.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaruntime/UDirectShowInterface.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"

CZelkinDirectShowApp::CZelkinDirectShowApp() : mProbes(&CCatalogueProbes::Installed()) {}

CZelkinDirectShowApp::~CZelkinDirectShowApp() = default;

// mWindowsMedia picks the system here, so it must be set before this call. A failed version check
// returns FALSE with prompter, guard and system still in place; ExitInstance clears them.
BOOL CZelkinDirectShowApp::InitInstance() {
  if (!CZelkinApp::InitInstance()) return FALSE;
  mPreviousPrompter = UMediaPrompts::SetPrompter(&mPrompter);
  mPrompting = true;
  mComGuard = std::make_unique<StDirectShow>();
  if (mWindowsMedia)
    mSystem = std::make_unique<CWindowsMediaSystem>(*mProbes);
  else
    mSystem = std::make_unique<CDirectShowSystem>(*mProbes);
  return UDirectShowInterface::CheckValidVersion(mWindowsMedia);
}

int CZelkinDirectShowApp::ExitInstance() {
  // The system goes before the guard it was created under.
  mSystem.reset();
  mComGuard.reset();
  // mPrompting is set only after the prompters were swapped, so nothing is restored after an early
  // failure or a second time.
  if (std::exchange(mPrompting, false)) UMediaPrompts::SetPrompter(mPreviousPrompter);
  return CZelkinApp::ExitInstance();
}

void CZelkinDirectShowApp::DownloadDirectShow() { UShellUtils::Open(UWebAddresses::GetDxDownloadAddress()); }
void CZelkinDirectShowApp::DownloadWindowsMediaFormat() { UShellUtils::Open(UWebAddresses::GetWmfDownloadAddress()); }
void CZelkinDirectShowApp::DownloadAspi() { UShellUtils::Open(UWebAddresses::GetAspiDownloadAddress()); }
void CZelkinDirectShowApp::DownloadOggVorbis() { UShellUtils::Open(UWebAddresses::GetOggVorbisDownloadAddress()); }
void CZelkinDirectShowApp::DownloadAc3Decoder() { UShellUtils::Open(UWebAddresses::GetAc3DownloadAddress()); }
void CZelkinDirectShowApp::DownloadDivxCodec() { UShellUtils::Open(UWebAddresses::GetDivxDownloadAddress()); }
void CZelkinDirectShowApp::DownloadQuickTime() { UShellUtils::Open(UWebAddresses::GetQuickTimeDownloadAddress()); }
void CZelkinDirectShowApp::DownloadTtsEngine() { UShellUtils::Open(UWebAddresses::GetTtsEngineDownloadAddress()); }
void CZelkinDirectShowApp::DownloadXvidCodec() { UShellUtils::Open(UWebAddresses::GetXvidDownloadAddress()); }
void CZelkinDirectShowApp::DownloadLameAcm() { UShellUtils::Open(UWebAddresses::GetLameAcmDownloadAddress()); }
