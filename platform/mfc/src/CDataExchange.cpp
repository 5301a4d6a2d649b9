/*
 * Moves values between a dialog's controls and its variables. m_bSaveAndValidate gives the
 * direction: set, the control is read into the variable; clear, the variable is shown. A control
 * that can't be found fails the exchange and leaves the variable alone.
 */
#include "mfc/CDataExchange.h"

#include "mfc/CWnd.h"
#include "win32/Button.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  // The exchange runs again for each UpdateData, so a control already bound by an earlier pass is
  // skipped.
  if (control.GetSafeHwnd()) return;
  if (!control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd)) exchange->Fail();
}

namespace {

// The dialog's control `id`, or null after failing the exchange.
HWND ControlOf(CDataExchange* exchange, int id) {
  HWND control = ::GetDlgItem(exchange->m_pDlgWnd->GetSafeHwnd(), id);
  if (!control) exchange->Fail();
  return control;
}

}  // namespace

void DDX_Text(CDataExchange* exchange, int id, CString& text) {
  HWND control = ControlOf(exchange, id);
  if (!control) return;
  if (!exchange->m_bSaveAndValidate) {
    ::SetWindowText(control, text);
    return;
  }
  CWnd* window = CWnd::FromHandle(control);
  window->GetWindowText(text);
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
  HWND control = ControlOf(exchange, id);
  if (!control) return;
  if (exchange->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
