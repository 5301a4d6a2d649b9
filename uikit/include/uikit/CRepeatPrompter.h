#pragma once
// A yes-or-no question that can remember its answer: with "Apply to All" ticked, later questions
// get the same answer without the dialog until Reset. The overwrite questions of a batch use it.
#include "mfc/CDialog.h"

class CRepeatPrompter : public CDialog {
 public:
  explicit CRepeatPrompter(CWnd* parent = nullptr);

  // Forgets the answer and the "Apply to All" choice.
  void Reset();
  // True for Yes. Closing the dialog another way counts as No and leaves "Apply to All" untaken.
  bool Prompt(const char* question);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnYes();
  void OnNo();

  DECLARE_MESSAGE_MAP()

 private:
  // Takes "Apply to All" and ends with the button's id.
  void Answer(int button);

  bool mAnswer = false;
  int mApplyToAll = 0;  // the check box's state
  CString mQuestion;
};
