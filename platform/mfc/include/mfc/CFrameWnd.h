#pragma once
// A top-level frame window. A frame deletes itself when its window is destroyed.
#include "mfc/CWnd.h"

class CFrameWnd : public CWnd {
 public:
  // Lets the platform choose the place and size.
  static const RECT rectDefault;

  // Menus are not available yet: naming one fails the creation.
  BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
              DWORD exStyle = 0);

 protected:
  void PostNcDestroy() override;
  void OnClose();

  DECLARE_MESSAGE_MAP()
};
