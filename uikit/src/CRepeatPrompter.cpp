/*
 * Asks yes-or-no questions and can reuse an answer. Once the apply-to-all box was ticked, Prompt
 * returns the stored answer without showing the dialog, until Reset clears it.
 */
#include "uikit/CRepeatPrompter.h"

#include "mfc/CDataExchange.h"
#include "uikit/ResourceIds.h"

namespace {

constexpr int IDC_QUESTION = 10020;
constexpr int IDC_APPLY_TO_ALL = 10082;

}  // namespace

BEGIN_MESSAGE_MAP(CRepeatPrompter, CDialog)
ON_COMMAND(IDYES, &CRepeatPrompter::OnYes)
ON_COMMAND(IDNO, &CRepeatPrompter::OnNo)
END_MESSAGE_MAP()

CRepeatPrompter::CRepeatPrompter(CWnd* parent) : CDialog(uikit::kRepeatPrompterDialogId, parent) {}

void CRepeatPrompter::Reset() {
  mAnswer = false;
  mApplyToAll = 0;
}

bool CRepeatPrompter::Prompt(const char* question) {
  if (mApplyToAll) return mAnswer;
  mQuestion = question;
  // Closing the dialog in any way other than Yes counts as No.
  mAnswer = DoModal() == IDYES;
  return mAnswer;
}

void CRepeatPrompter::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_APPLY_TO_ALL, mApplyToAll);
  DDX_Text(exchange, IDC_QUESTION, mQuestion);
}

void CRepeatPrompter::OnYes() { Answer(IDYES); }

void CRepeatPrompter::OnNo() { Answer(IDNO); }

void CRepeatPrompter::Answer(int button) {
  // These buttons bypass OnOK, so the check box must be fetched here, before the dialog ends, or
  // mApplyToAll would miss the user's tick.
  if (UpdateData(TRUE)) EndDialog(button);
}
