#pragma once
// What a dialog window keeps besides its window bytes.
#include "../controls/ControlSupport.h"
#include "win32/Dialog.h"

namespace dialogs {

struct SDialogState : wincore::CControlState {
  SIZE baseUnits{6, 13};
  int defaultId = IDOK;
  HWND lastFocus = nullptr;
  bool ended = false;
  INT_PTR result = 0;
};

inline SDialogState& Dialog(HWND window) { return controls::State<SDialogState>(window); }

// The dialog's controls in tab order: children in order, the controls of child dialogs with
// WS_EX_CONTROLPARENT in place of those dialogs.
std::vector<HWND> ControlsInOrder(HWND dialog);

// Gives a modal dialog that no backend shows the queued answers (QueueDialogAnswer), if any.
void AnswerHeadless(HWND dialog);

// Focus to a control as dialog navigation gives it: edits get their whole text selected.
void FocusControl(HWND dialog, HWND control);

}  // namespace dialogs
