/*
 * Lets a command's handler set the state of the menu item or control that stands for it. DoUpdate
 * routes this object to the target, whose handler calls back Enable or SetCheck; these act on the
 * menu if there is one, else on m_pOther.
 */
#include "mfc/CCmdUI.h"

#include "mfc/CCmdTarget.h"
#include "mfc/CWnd.h"

void CCmdUI::Enable(BOOL on) {
  if (m_pMenu) {
    EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  } else if (m_pOther) {
    ::EnableWindow(m_pOther->GetSafeHwnd(), on);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu) {
    CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (!handled && disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr};
    // Passing info makes this a query, so the item is enabled if a command handler exists, without
    // running it.
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}
