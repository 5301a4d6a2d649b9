/*
 * Edit field that broadcasts kEntryCommittedMessage when Return is released or the focus leaves;
 * after Return it takes the focus and selects its whole text.
 */
#include "uikit/CEntryField.h"

void CEntryField::OnKeyUp(UINT key, UINT, UINT) {
  Default();
  if (key != VK_RETURN) return;
  // Listeners run inside this call and may end the field, so it is used afterwards only if it
  // survived.
  if (!SurvivesBroadcast(kEntryCommittedMessage, this, nullptr)) return;
  SetFocus();
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET);
}

void CEntryField::OnKillFocus(CWnd*) {
  Default();
  Broadcast(kEntryCommittedMessage, this, nullptr);
}

BEGIN_MESSAGE_MAP(CEntryField, CEdit)
ON_WM_KEYUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()
