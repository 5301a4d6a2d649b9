#pragma once
// A top-level frame window. A frame deletes itself when its window is destroyed. Commands reach
// the frame's own map, then the application's; its menus and control bars are updated through
// CCmdUI against the frame, and its accelerators are translated before dispatch.
#include "mfc/CWnd.h"

class CFrameWnd : public CWnd {
 public:
  // Lets the platform choose the place and size.
  static const RECT rectDefault;

  // Menus are not available yet: naming one fails the creation.
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
              DWORD exStyle = 0);

  // The frame's map, then the application's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Accelerators of m_hAccelTable for messages to the frame and its descendants.
  BOOL PreTranslateMessage(MSG* message) override;

  // The frame nearest above a window (itself when it is a frame), or null.
  static CFrameWnd* FrameOf(HWND window);

  // Menu items without an update handler are enabled exactly when a command handler exists.
  BOOL m_bAutoMenuEnable = TRUE;
  HACCEL m_hAccelTable = nullptr;

 protected:
  void PostNcDestroy() override;
  void OnClose();
  // Updates each item of the opening popup through CCmdUI.
  void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);

  DECLARE_MESSAGE_MAP()
};
