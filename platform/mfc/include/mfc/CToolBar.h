#pragma once
// A toolbar control bar: a "ToolbarWindow32" child of its frame whose buttons send their
// commands to the frame. Idle updates enable and check its buttons through CCmdUI.
#include "mfc/CControlBar.h"
#include "win32/ToolBar.h"

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT ID_SEPARATOR = 0;

class CToolBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
              UINT id = AFX_IDW_TOOLBAR);
  // `ctrlStyle` is the toolbar control's own style (TBSTYLE_FLAT ...).
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  // The toolbar resource's buttons with the images of the bitmap of the same id.
  BOOL LoadToolBar(UINT resourceId);
  // Replaces the buttons; ID_SEPARATOR makes a separator. Images are numbered in order of the
  // buttons that are not separators.
  BOOL SetButtons(const UINT* ids, int count);

  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // The toolbar control sizes itself to its buttons (TB_AUTOSIZE).
  void FitToParent() override { SendMessage(TB_AUTOSIZE); }
};
