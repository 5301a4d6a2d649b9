#pragma once
// The program's main frame as the tests of the class library and of its toolkit backend make it:
// a menu, an accelerator, a title, a toolbar and its button images registered under IDR_MAIN, and
// a frame with toolbar, status bar and a view between them, made in OnCreate, whose commands are
// written to a log. An object library: linked into a test program, it registers the resources.
#include <vector>

#include "mfc/CFrameWnd.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"
#include "win32/Windows.h"

namespace mfctests {

constexpr UINT IDR_MAIN = 7300;
constexpr UINT ID_OPEN = 600, ID_EXIT = 601, ID_PLAY = 602;

// The commands the frame has handled, in order.
extern std::vector<UINT> gCommands;

class CTestFrame : public CFrameWnd {
 public:
  CToolBar mToolBar;
  CStatusBar mStatusBar;
  CWnd mView;
  // Makes OnCreate fail after the toolbar, as a frame whose status bar cannot be made.
  bool mFailStatusBar = false;

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnOpen() { gCommands.push_back(ID_OPEN); }
  void OnExit() { gCommands.push_back(ID_EXIT); }
  void OnPlay() { gCommands.push_back(ID_PLAY); }
  DECLARE_MESSAGE_MAP()
};

}  // namespace mfctests
