#pragma once
// An editable combo box that tells its listeners when its text is committed: Enter released, or
// its field losing the focus. The message's first pointer is the combo box's CBroadcaster part.
#include "enginebase/CBroadcaster.h"
#include "mfc/CComboBox.h"
#include "mfc/MessageMap.h"
#include "uikit/CEntryField.h"

class CEntryCombo : public CComboBox, public CBroadcaster {
 public:
  // What listeners compare the message's first pointer with.
  const CBroadcaster* GetBroadcaster() const { return this; }

  // Enter released in the field, which is a window of its own.
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  // After Enter the combo box keeps the focus.
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  // The combo box's own kill-focus notification, which the parent hands back to it.
  void OnFieldKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void CommitOnReturn();
};
