#pragma once
// An edit control that tells its listeners when its text is committed: Enter released, or the
// focus lost. Controllers bound to it compare the message's first pointer with their field and
// then read the text.
#include "enginebase/CBroadcaster.h"
#include "mfc/CEdit.h"
#include "mfc/MessageMap.h"

// First pointer: the CEntryField itself, or the CBroadcaster part of a CEntryCombo; second null.
constexpr LONG kEntryCommittedMessage = 2275643;

class CEntryField : public CEdit, public CBroadcaster {
 protected:
  // After Enter the field keeps the focus with its whole text selected.
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()
};
