#pragma once
// The application every program of the engine derives from (through the DirectShow application
// of the media runtime). It starts the common pieces (the registry key, the debug log, the splash
// window), holds the process-wide application id and tracer, and answers the commands that are
// the same in every program: the edit commands on the focused field, Help, About and the maker's
// web site.
#include <memory>

#include "enginebase/CBroadcaster.h"
#include "enginebase/StApplicationId.h"
#include "mfc/CWinApp.h"
#include "uikit/CDebugLogger.h"
#include "winkit/CTracer.h"

class CCmdUI;

class CZelkinApp : public CWinApp, public CListener {
 public:
  CZelkinApp();
  ~CZelkinApp() override;

  // The registry key "Zelkin", the debug log and the splash picture for 2 seconds; the base's
  // InitInstance is not called.
  BOOL InitInstance() override;
  // Ends the debug log, then the base's ExitInstance.
  int ExitInstance() override;

  // The About box of the application's name.
  void About();
  // Opens the maker's web site.
  void Web();
  // Opens "help.chm" of the application folder.
  void OnHelpFinder();

  // The edit commands act on the focused edit field, combo box field or rich edit.
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditClear();
  void OnEditSelectAll();
  void OnUpdateEditUndo(CCmdUI* ui);
  void OnUpdateEditCut(CCmdUI* ui);
  void OnUpdateEditCopy(CCmdUI* ui) { OnUpdateEditCut(ui); }
  void OnUpdateEditPaste(CCmdUI* ui);
  void OnUpdateEditClear(CCmdUI* ui);
  void OnUpdateEditSelectAll(CCmdUI* ui) { OnUpdateEditPaste(ui); }

 protected:
  // The first one made in the process is the process-wide id; a program's constructor sets it.
  StApplicationId mApplicationId{0};
  std::unique_ptr<CDebugLogger> mDebugLogger;
  // The bitmap the splash window shows at start; a program's constructor sets it.
  UINT mSplashBitmapId = 0;
  CTracer mTracer;

  DECLARE_MESSAGE_MAP()
};
