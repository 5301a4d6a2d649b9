/*
 * Asks for one line of text in a modal dialog, a fresh one per Prompt call. The response passed in
 * is the suggested answer, replaced on OK and left as it was on Cancel.
 */
#include "uikit/CPrompter.h"

#include "mfc/CDataExchange.h"
#include "uikit/ResourceIds.h"

namespace {

constexpr int IDC_PROMPT_TEXT = 10020;
constexpr int IDC_RESPONSE = 10037;

}  // namespace

CPrompter::CPrompter(CWnd* parent) : CDialog(uikit::kPrompterDialogId, parent) {}

bool CPrompter::Prompt(const char* prompt, CString& response) {
  CPrompter dialog;
  dialog.SetPromptText(prompt);
  dialog.SetResponseText(response);
  if (dialog.DoModal() != IDOK) return false;
  response = dialog.GetResponseText();
  return true;
}

void CPrompter::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_RESPONSE, mEdit);
  DDX_Text(exchange, IDC_PROMPT_TEXT, mPromptText);
  DDX_Text(exchange, IDC_RESPONSE, mResponseText);
}

BOOL CPrompter::OnInitDialog() {
  CDialog::OnInitDialog();
  mEdit.SetFocus();
  // FALSE tells Windows that the focus is already set; TRUE would move it to the dialog's first
  // control.
  return FALSE;
}
