/*
 * Runs modal and modeless dialogs from templates, with their keyboard handling and data exchange.
 * WM_INITDIALOG leads to OnInitDialog, which fills the controls; OnOK reads them back before
 * ending the dialog. Keys come through PreTranslateMessage, which in a modal dialog is reached by
 * way of ModalFilter, and commands not handled here go on to the parent and the application.
 */
#include "mfc/CDialog.h"

#include <string>

#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "win32/Dialog.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::HandleOK)
ON_COMMAND(IDCANCEL, &CDialog::HandleCancel)
END_MESSAGE_MAP()

HWND CDialog::OwnerWindow(CWnd* parent) const {
  if (parent) return parent->GetSafeHwnd();
  // Without a parent the thread's main window becomes the owner, if there is one.
  const CWinThread* thread = AfxGetThread();
  return thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
}

INT_PTR CDialog::DoModal() {
  // One object stands for one window at a time, so a dialog already open can't be run again.
  if (m_hWnd) return -1;
  HWND owner = OwnerWindow(m_pParentWnd);
  INT_PTR result = -1;
  mModal = true;
  CreateBound([this, owner, &result]() -> HWND {
    result = DialogBoxParamA(nullptr, MAKEINTRESOURCE(static_cast<int>(m_nIDHelp)), owner,
                             nullptr, 0);
    // DialogBoxParamA returns once the dialog has ended, so there is no window to hand back; its
    // answer leaves through the captured result.
    return nullptr;
  });
  // Undoes the AddMessageFilter of HandleInitDialog, so that the filter list keeps no pointer to
  // this dialog after the call.
  RemoveMessageFilter(&CDialog::ModalFilter, this);
  mModal = false;
  return result;
}

BOOL CDialog::ModalFilter(LPMSG message, void* dialog) {
  HWND window = static_cast<CDialog*>(dialog)->m_hWnd;
  // Messages for other windows pass untouched; those for the dialog and its children get the same
  // translation walk as in the program's own loop.
  if (!window || (message->hwnd != window && !::IsChild(window, message->hwnd))) return FALSE;
  return WalkPreTranslateTree(window, message);
}

namespace {

bool IsDialogWindow(HWND window) {
  char name[16] = {};
  GetClassName(window, name, sizeof name);
  return std::string(name) == WC_DIALOG;
}

// The dialog whose keyboard takes this one's keys: itself, or the dialog that a DS_CONTROL child
// dialog lies in.
HWND Navigator(HWND dialog) {
  // Climbs as long as the dialog is a child marked as a control parent and its parent is a dialog
  // too, so nested pages share one tab order.
  while ((GetWindowLongPtr(dialog, GWL_STYLE) & WS_CHILD) &&
         (GetWindowLongPtr(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogWindow(::GetParent(dialog)))
    dialog = ::GetParent(dialog);
  return dialog;
}

}  // namespace

BOOL CDialog::PreTranslateMessage(MSG* message) {
  if (!m_hWnd || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return FALSE;
  HWND navigator = Navigator(m_hWnd);
  // An outer dialog with a CDialog object of its own is left to deal with the key itself.
  if (navigator != m_hWnd && dynamic_cast<CDialog*>(FromHandlePermanent(navigator))) return FALSE;
  // The dialog manager takes every key it is given: the frames' accelerators come first.
  if (GetWindowLongPtr(navigator, GWL_STYLE) & WS_CHILD)
    for (CFrameWnd* frame = CFrameWnd::FrameOf(::GetParent(navigator)); frame;
         frame = (frame->GetStyle() & WS_CHILD) ? CFrameWnd::FrameOf(::GetParent(frame->GetSafeHwnd())) : nullptr)
      if (frame->PreTranslateMessage(message)) return TRUE;
  return ::IsDialogMessage(navigator, message);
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
  // OnInitDialog ends the dialog with -1 when the first exchange fails. Ending a modeless dialog
  // does not destroy its window, so that is done here and the caller sees a failed creation.
  if (dialog && IsDialogEnded(dialog, &result) && result == -1) {
    ::DestroyWindow(dialog);
    return FALSE;
  }
  return dialog ? TRUE : FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  // The filter needs m_hWnd, which exists by now; DoModal itself gets no turn between creating the
  // dialog and its end.
  if (mModal) AddMessageFilter(&CDialog::ModalFilter, this);
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
  if (!UpdateData(FALSE)) EndDialog(-1);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange leaves the dialog open for the user to correct the input.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

UINT CDialog::GetDefID() const {
  const auto answer = static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
  // The high word tells whether there is a default button at all; 0 means none.
  return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : 0;
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  // TRUE says that the first parameter is a window handle. With 0 there, as in the two methods
  // below, it is a direction: 0 for the next control, 1 for the previous.
  if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->GetSafeHwnd()), TRUE);
}

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Other codes, such as control notifications, stop at the dialog and don't reach the parent or
  // the application.
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
  if (CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
      parent && parent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
