#include "mfc/CDataExchange.h"

#include "mfc/CWnd.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  if (control.GetSafeHwnd()) return;
  if (!control.SubclassDlgItem(static_cast<UINT>(id), exchange->m_pDlgWnd)) exchange->Fail();
}
