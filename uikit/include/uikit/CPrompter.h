#pragma once
// The one-line text prompt: a question and an edit field for the answer.
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"

class CPrompter : public CDialog {
 public:
  explicit CPrompter(CWnd* parent = nullptr);

  void SetPromptText(const char* text) { mPromptText = text; }
  void SetResponseText(const char* text) { mResponseText = text; }
  const CString& GetResponseText() const { return mResponseText; }

  // The field starts with `response`; on OK `response` takes the edited text and the answer is
  // true, on Cancel it is left as it was.
  static bool Prompt(const char* prompt, CString& response);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // The keyboard goes to the field.
  BOOL OnInitDialog() override;

 private:
  CEdit mEdit;
  CString mPromptText;
  CString mResponseText;
};
