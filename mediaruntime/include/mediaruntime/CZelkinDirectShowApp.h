#pragma once
// The application of every program of the engine that uses DirectShow: on top of the toolkit's
// application it keeps COM initialised, makes the process-wide catalogue (with the Windows Media
// profiles unless the program says otherwise), checks the installed versions, shows the
// runtime's prompts in the toolkit's dialogs, and tears this down in reverse order at the end. It
// also opens the download pages of the components the programs depend on. Its commands are the
// toolkit application's.
#include <memory>

#include "mediaruntime/CDialogPrompter.h"
#include "uikit/CZelkinApp.h"
#include "uikit/StDirectShow.h"

class CCatalogueProbes;
class CDirectShowSystem;

class CZelkinDirectShowApp : public CZelkinApp {
 public:
  CZelkinDirectShowApp();
  ~CZelkinDirectShowApp() override;

  // The toolkit's start, then COM, the catalogue and the version check, whose answer it gives.
  BOOL InitInstance() override;
  // Deletes the catalogue, then the COM guard, then the toolkit's end.
  int ExitInstance() override;

  void DownloadDirectShow();
  void DownloadWindowsMediaFormat();
  void DownloadAspi();
  void DownloadOggVorbis();
  void DownloadAc3Decoder();
  void DownloadDivxCodec();
  void DownloadQuickTime();
  void DownloadTtsEngine();
  void DownloadXvidCodec();
  void DownloadLameAcm();

 protected:
  std::unique_ptr<StDirectShow> mComGuard;
  std::unique_ptr<CDirectShowSystem> mSystem;
  // A CWindowsMediaSystem and the Windows Media check; a program without Windows Media clears it.
  bool mWindowsMedia = true;
  // What the catalogue lists the compressors and devices with: the machine's probes.
  CCatalogueProbes* mProbes;

 private:
  CDialogPrompter mPrompter;
  CMediaPrompter* mPreviousPrompter = nullptr;
  bool mPrompting = false;  // between a started InitInstance and ExitInstance
};
