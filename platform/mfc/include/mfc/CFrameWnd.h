#pragma once
// A top-level frame window. A frame deletes itself when its window is destroyed. Commands reach
// the frame's own map, then the application's; its menus and control bars are updated through
// CCmdUI against the frame, and its accelerators are translated before dispatch. Its control bars
// keep to their edges and the view (the child AFX_IDW_PANE_FIRST) fills what they leave.
#include "mfc/CWnd.h"
#include "mfc/StandardIds.h"

// A frame style bit of the class library (the document's name would go into the title); the
// window does not get it.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
 public:
  // Lets the platform choose the place and size.
  static const RECT rectDefault;

  CFrameWnd() = default;
  // Destroys the accelerator table and the icon LoadFrame loaded.
  ~CFrameWnd() override;

  // `menuName` names a menu resource of the program or its libraries, the window's menu bar; a
  // menu that does not exist fails the creation.
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
              DWORD exStyle = 0);
  // The frame of resources `resourceId`: its menu bar, accelerators, icon and title (string) of
  // that id where they exist. FALSE when the window cannot be made (OnCreate failing included).
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, void* context = nullptr);
  // Places the control bars along their edges and the view in the rest.
  virtual void RecalcLayout();

  // The frame's map, then the application's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Accelerators of m_hAccelTable for messages to the frame and its descendants.
  BOOL PreTranslateMessage(MSG* message) override;

  // The frame nearest above a window (itself when it is a frame), or null.
  static CFrameWnd* FrameOf(HWND window);

  // Menu items without an update handler are enabled exactly when a command handler exists.
  BOOL m_bAutoMenuEnable = TRUE;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;  // the resource id LoadFrame used

 protected:
  void PostNcDestroy() override;
  void OnClose();
  void OnSize(UINT type, int width, int height);
  // The keyboard indicators of a status bar show while their key is locked.
  void OnUpdateKeyIndicator(CCmdUI* ui);
  // Updates each item of the opening popup through CCmdUI.
  void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);

  DECLARE_MESSAGE_MAP()

 private:
  bool mOwnsAccelerators = false;
  HICON mIcon = nullptr;
};
