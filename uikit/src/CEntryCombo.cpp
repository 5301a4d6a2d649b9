#include "uikit/CEntryCombo.h"

void CEntryCombo::CommitOnReturn() {
  if (!SurvivesBroadcast(kEntryCommittedMessage, GetBroadcaster(), nullptr)) return;
  // The focus ends in the field; taking it there from the field would be its loss, a commit.
  if (!::IsChild(GetSafeHwnd(), ::GetFocus())) SetFocus();
}

void CEntryCombo::OnKeyUp(UINT key, UINT, UINT) {
  Default();
  if (key == VK_RETURN) CommitOnReturn();
}

// The field is a child window of the combo box: its keys reach the field, not the combo box.
BOOL CEntryCombo::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYUP && message->wParam == VK_RETURN && ::GetParent(message->hwnd) == GetSafeHwnd()) {
    ::SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
    CommitOnReturn();
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(message);
}

void CEntryCombo::OnFieldKillFocus() { Broadcast(kEntryCommittedMessage, GetBroadcaster(), nullptr); }

BEGIN_MESSAGE_MAP(CEntryCombo, CComboBox)
ON_WM_KEYUP()
ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CEntryCombo::OnFieldKillFocus)
END_MESSAGE_MAP()
