/*
 * Asks for an IP address in a modal dialog. Prompt offers the caller's address as the starting
 * value and overwrites it only after OK. The address is text for the caller but a number in the
 * control, so OnInitDialog parses it and OnOK formats it again.
 */
#include "uikit/CIpPrompter.h"

#include "mfc/CDataExchange.h"
#include "uikit/ResourceIds.h"
#include "uikit/UIpUtils.h"

namespace {

constexpr int IDC_PROMPT_TEXT = 10020;
constexpr int IDC_ADDRESS = 10079;

}  // namespace

CIpPrompter::CIpPrompter(CWnd* parent) : CDialog(uikit::kIpPrompterDialogId, parent) {}

bool CIpPrompter::Prompt(const char* prompt, CString& address) {
  CIpPrompter dialog;
  dialog.SetPromptText(prompt);
  dialog.SetResponseAddress(address);
  if (dialog.DoModal() != IDOK) return false;
  address = dialog.GetResponseAddress();
  return true;
}

void CIpPrompter::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_ADDRESS, mAddress);
  DDX_Text(exchange, IDC_PROMPT_TEXT, mPromptText);
}

BOOL CIpPrompter::OnInitDialog() {
  CDialog::OnInitDialog();
  mAddress.SetAddress(UIpUtils::ParseIpAddress(mResponseAddress));
  mAddress.SetFocus();
  // FALSE keeps the focus just set; TRUE would let the dialog move it to its default control.
  return FALSE;
}

void CIpPrompter::OnOK() {
  DWORD address = 0;
  mAddress.GetAddress(address);
  mResponseAddress = UIpUtils::FormatIpAddress(address);
  EndDialog(IDOK);
}
