#pragma once
// The main frame: a toolbar in a re-bar along the top, a status bar with the keyboard
// indicators along the bottom, and the conversion page in the rest. Its title is the program's
// name with the executable's version.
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

 protected:
  // No client edge, and a plain window class of the frame's own.
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  // Any bar that cannot be made fails the creation.
  int OnCreate(LPCREATESTRUCT create);

  DECLARE_MESSAGE_MAP()

 private:
  bool CreateToolBar();
  bool CreateStatusBar();
};
