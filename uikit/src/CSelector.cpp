/*
 * Lets the user pick one entry of a list in a modal dialog. Entries are collected before the
 * window exists, moved into the list box when it opens, and the choice ends up in mResponseText.
 */
#include "uikit/CSelector.h"

#include "mfc/CDataExchange.h"
#include "uikit/ResourceIds.h"

namespace {

constexpr int IDC_PROMPT_TEXT = 10020;
constexpr int IDC_ENTRIES = 10038;

}  // namespace

BEGIN_MESSAGE_MAP(CSelector, CDialog)
ON_CONTROL(LBN_DBLCLK, IDC_ENTRIES, &CSelector::OnDoubleClick)
END_MESSAGE_MAP()

CSelector::CSelector(CWnd* parent) : CDialog(uikit::kSelectorDialogId, parent) {}

void CSelector::AddSelection(const char* text, bool selected) {
  mPending.emplace_back(text);
  // With several entries marked as selected, the last one added wins.
  if (selected) mResponseText = text;
}

bool CSelector::Prompt() { return DoModal() == IDOK; }

bool CSelector::RetrieveResponseText() {
  const int selected = mList.GetCurSel();
  if (selected < 0) return false;
  mList.GetText(selected, mResponseText);
  return true;
}

void CSelector::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_ENTRIES, mList);
  DDX_Text(exchange, IDC_PROMPT_TEXT, mPromptText);
}

BOOL CSelector::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const CString& entry : mPending) mList.AddString(entry);
  // The entries now live in the list box, so another Prompt needs them added again.
  mPending.clear();
  // The search covers the whole list and takes the first entry that begins with the text.
  if (!mResponseText.IsEmpty()) mList.SelectString(-1, mResponseText);
  mList.SetFocus();
  SetWindowText(mTitle);
  return FALSE;
}

void CSelector::OnOK() {
  // Without a selection the dialog stays open.
  if (RetrieveResponseText()) EndDialog(IDOK);
}

void CSelector::OnDoubleClick() { OnOK(); }
