#pragma once
// The state of one command's user interface (a menu item, a toolbar button, a dialog control),
// handed to the command's update handler. DoUpdate routes CN_UPDATE_COMMAND_UI like the command.
#include "win32/Menu.h"

class CCmdTarget;
class CWnd;

class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL on = TRUE);
  // 0 unchecked, 1 checked (2, indeterminate, shows as checked on menus).
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }

  // Offers the update to `target`'s routing. When no update handler took it and
  // `disableIfNoHandler` is set, the item is enabled exactly when some handler takes the command.
  // TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;         // position in the menu, or of the button in its bar
  HMENU m_pMenu = nullptr;   // the menu holding the item, or null
  CWnd* m_pOther = nullptr;  // the bar or control, or null
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  // Set by a handler that wants the update to go on to the next target.
  BOOL m_bContinueRouting = FALSE;
};
