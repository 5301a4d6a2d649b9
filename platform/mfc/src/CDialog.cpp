#include "mfc/CDialog.h"

#include "mfc/CWinApp.h"
#include "win32/Dialog.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::HandleOK)
ON_COMMAND(IDCANCEL, &CDialog::HandleCancel)
END_MESSAGE_MAP()

HWND CDialog::OwnerWindow(CWnd* parent) const {
  if (parent) return parent->GetSafeHwnd();
  const CWinThread* thread = AfxGetThread();
  return thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  HWND owner = OwnerWindow(m_pParentWnd);
  INT_PTR result = -1;
  CreateBound([this, owner, &result]() -> HWND {
    result = DialogBoxParamA(nullptr, MAKEINTRESOURCE(static_cast<int>(m_nIDHelp)), owner,
                             nullptr, 0);
    return nullptr;
  });
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (m_hWnd) return FALSE;
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  HWND owner = OwnerWindow(parent);
  HWND dialog = CreateBound([templateId, owner] {
    return CreateDialogParamA(nullptr, MAKEINTRESOURCE(static_cast<int>(templateId)), owner,
                              nullptr, 0);
  });
  INT_PTR result = 0;
  if (dialog && IsDialogEnded(dialog, &result) && result == -1) {
    ::DestroyWindow(dialog);
    return FALSE;
  }
  return dialog ? TRUE : FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  if (!UpdateData(FALSE)) EndDialog(-1);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

UINT CDialog::GetDefID() const {
  const auto answer = static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
  return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : 0;
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->GetSafeHwnd()), TRUE);
}

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
  if (CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
      parent && parent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
