/*
 * Shows an error text in a modal dialog with a red frame. Prompt sets both texts before DoModal,
 * because OnInitDialog copies them into the controls; it returns true only when the dialog ends
 * with IDOK.
 */
#include "uikit/CErrorDialog.h"

#include "mfc/CDataExchange.h"
#include "mfc/CPaintDC.h"
#include "uikit/ResourceIds.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_ERROR_FRAME = 10029;
constexpr int IDC_ERROR_TEXT = 10030;

}  // namespace

BEGIN_MESSAGE_MAP(CErrorDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CErrorDialog::CErrorDialog(CWnd* parent) : CDialog(uikit::kErrorDialogId, parent) {}

bool CErrorDialog::Prompt(const char* text, const char* buttonText) {
  CErrorDialog dialog;
  dialog.SetErrorText(text);
  dialog.SetButtonText(buttonText);
  return dialog.DoModal() == IDOK;
}

void CErrorDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_ERROR_FRAME, mFrame);
  DDX_Control(exchange, IDOK, mButton);
  DDX_Control(exchange, IDC_ERROR_TEXT, mText);
}

BOOL CErrorDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  mText.SetWindowText(mErrorText);
  if (!mButtonText.IsEmpty()) mButton.SetWindowText(mButtonText);
  // Without a button text the button is hidden instead of keeping the template's caption.
  UWindowsUtils::ShowWindow(&mButton, !mButtonText.IsEmpty());
  // This control only marks a place: hidden, it still has its rectangle, which OnPaint reads to
  // draw the red frame.
  mFrame.ShowWindow(SW_HIDE);
  return TRUE;
}

void CErrorDialog::OnPaint() {
  CPaintDC dc(this);
  CRect frame;
  if (UWindowsUtils::GetInParentRect(&mFrame, &frame)) dc.FrameRect(&frame, &mRedBrush);
}
