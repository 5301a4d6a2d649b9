#pragma once
// The main frame: a toolbar in a re-bar along the top, a status bar with the keyboard
// indicators along the bottom, and the conversion page in the rest; unplaced, it opens just large
// enough for the whole page. Its title is the program's
// name with the executable's version. Commands go to the page before the frame and the
// application.
#include "lustrex/CLustrexPanel.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CReBar.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"

class CLustrexFrame : public CFrameWnd {
 public:
  CLustrexFrame();

  CStatusBar mStatusBar;
  CToolBar mToolBar;
  CReBar mReBar;
  CLustrexPanel mPanel;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  // No client edge, and a plain window class of the frame's own.
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  // Any bar that cannot be made fails the creation.
  int OnCreate(LPCREATESTRUCT create);
  void OnSetFocus(CWnd* previous);
  // The page hears the close first, while every window is still there, then the frame closes.
  void OnClose();

  DECLARE_MESSAGE_MAP()

 private:
  bool CreatePage();
  bool CreateToolBar();
  bool CreateStatusBar();
  // The page's template at the desktop's dialog units, with the bars and the frame's edges around
  // it: what the frame opens at when its creator gives it no size of its own.
  void FitToPage();

  bool mFitToPage = false;
};
