/*
 * Dialogs created hidden inside a host window and then sized to fill it. The host's static type
 * picks the fitting overload: a tab control gives its display area, other windows their whole
 * client area.
 */
#include "uikit/CPanel.h"

#include "mfc/CTabCtrl.h"

CPanel::CPanel(UINT templateId, CWnd* parent) : CDialog(templateId, parent), mTemplateId(templateId) {}

// The panel is made inside its host at once: a child window needs its parent when it is made.
bool CPanel::Create(CWnd* host) {
  if (!host || !CDialog::Create(mTemplateId, host)) return false;
  // Taken before any fitting, so this is the size that the dialog template gave.
  GetClientRect(&mNativeRect);
  ShowWindow(SW_HIDE);
  return true;
}

template <class Host>
bool CPanel::CreateAndFit(Host* host) {
  if (!Create(host)) return false;
  FitInWindow(host);
  return true;
}

bool CPanel::CreateInWindow(CWnd* host) { return CreateAndFit(host); }

bool CPanel::CreateInWindow(CTabCtrl* host) { return CreateAndFit(host); }

void CPanel::FitInWindow(CWnd* host) {
  if (!host) return;
  CRect area;
  host->GetClientRect(&area);
  MoveWindow(&area, TRUE);
}

void CPanel::FitInWindow(CTabCtrl* host) {
  if (!host) return;
  CRect area;
  host->GetClientRect(&area);
  host->AdjustRect(FALSE, &area);
  MoveWindow(&area, TRUE);
}

void CPanel::SetEnable(bool enable) {
  if (enable == mEnabled) return;
  mEnabled = enable;
  Broadcast(kPanelEnableMessage, nullptr, nullptr);
}

CString CPanel::GetDetailedText(bool& ok) {
  ok = true;
  return {};
}

// Goes straight to CCmdTarget and so bypasses CDialog's routing, which would offer unhandled
// commands to the parent window and the application thread.
BOOL CPanel::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
