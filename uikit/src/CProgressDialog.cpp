/*
 * Shows the progress of a running action in a modeless dialog. Start creates the window if needed
 * and starts a one-second timer, whose messages make UpdateProgress read texts, times and
 * fractions from the action. Cancelling stops the polling and tells the listeners but leaves the
 * window in place; End takes it down.
 */
#include "uikit/CProgressDialog.h"

#include "enginebase/UTimecodeUtils.h"
#include "mfc/CDataExchange.h"
#include "uikit/ResourceIds.h"
#include "uikit/UWindowsUtils.h"
#include "winkit/CWindowsProgressAction.h"

namespace {

constexpr int IDC_TEXT = 10021;
constexpr int IDC_TIME_PASSED = 10031;
constexpr int IDC_BAR = 10080;
constexpr int IDC_TIME_LEFT = 10035;
constexpr int IDC_DETAIL_TEXT = 10026;
constexpr int IDC_DETAIL_TIME_PASSED = 10032;
constexpr int IDC_DETAIL_BAR = 10081;
constexpr int IDC_DETAIL_TIME_LEFT = 10036;
constexpr ULONG kPollMilliseconds = 1000;
// Below this fraction the estimate says nothing yet.
constexpr double kEstimateFrom = 0.01;

// The bar's position of a fraction: rounded percent.
int Percent(double fraction) { return static_cast<int>(fraction * 100 + 0.5); }

// Fractions of a second are cut off: 59.9 is shown as 59 seconds.
CString Passed(double seconds) { return UTimecodeUtils::FormatTime(static_cast<ULONG>(seconds)); }

CString Left(double fraction, double seconds) {
  if (fraction < kEstimateFrom) return {};
  return CString("Estimated time left: ") + UTimecodeUtils::FullFormat(static_cast<ULONG>(seconds));
}

}  // namespace

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog(CWnd* parent) : CDialog(uikit::kProgressDialogId, parent) {
  mTimer.AddListener(this);
}

// The window has to go while this class's members and handlers still exist, so that OnDestroy runs
// and the controls are detached properly.
CProgressDialog::~CProgressDialog() { DestroyWindow(); }

void CProgressDialog::Start(const char* title) {
  // An existing window is reused, so Start may be called again. If creation fails, the timer stays
  // off.
  if (!m_hWnd && !Create(uikit::kProgressDialogId, m_pParentWnd)) return;
  SetWindowText(title);
  ShowWindow(SW_SHOW);
  mTimer.Activate(kPollMilliseconds);
}

void CProgressDialog::End() {
  mTimer.Deactivate();
  if (!m_hWnd) return;
  // EndDialog merely hides a modeless dialog; DestroyWindow is what frees the window.
  EndDialog(IDCANCEL);
  DestroyWindow();
}

void CProgressDialog::UpdateProgress() {
  // A tick may come while no action is set; the dialog then keeps its present contents.
  if (!mAction || !m_hWnd) return;
  UWindowsUtils::SetWindowTextA(&mText, mAction->GetText());
  UWindowsUtils::SetWindowTextA(&mTimePassed, Passed(mAction->GetPassedTime()));
  const double estimate = mAction->GetEstimateTime();
  UWindowsUtils::SetWindowTextA(&mTimeLeft, Left(mAction->GetProgress(), estimate));
  mBar.SetPos(Percent(mAction->GetProgress()));
  const bool hasDetail = mAction->HasDetail();
  double detail = 0;
  // Must run before the lines below: it fills in the detail fraction that the time left and the
  // second bar use.
  const CString detailText = mAction->GetDetail(detail);
  // Without a detail the fields are blanked, so that nothing of an earlier one stays visible.
  UWindowsUtils::SetWindowTextA(&mDetailText, hasDetail ? detailText : CString());
  UWindowsUtils::SetWindowTextA(&mDetailTimePassed, hasDetail ? Passed(mAction->GetDetailPassedTime()) : CString());
  UWindowsUtils::SetWindowTextA(&mDetailTimeLeft, hasDetail ? Left(detail, mAction->GetDetailEstimateTime()) : CString());
  mDetailBar.SetPos(hasDetail ? Percent(detail) : 0);
  ShowDetail(hasDetail);
}

bool CProgressDialog::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // The sender is checked too, so a timer other than this dialog's own causes no update.
  if (message == kTimerMessage && p1 == &mTimer) UpdateProgress();
  return CListener::ListenToMessage(message, p1, p2);
}

void CProgressDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_DETAIL_TIME_LEFT, mDetailTimeLeft);
  DDX_Control(exchange, IDC_TIME_LEFT, mTimeLeft);
  DDX_Control(exchange, IDC_DETAIL_TIME_PASSED, mDetailTimePassed);
  DDX_Control(exchange, IDC_TIME_PASSED, mTimePassed);
  DDX_Control(exchange, IDC_DETAIL_BAR, mDetailBar);
  DDX_Control(exchange, IDC_DETAIL_TEXT, mDetailText);
  DDX_Control(exchange, IDC_BAR, mBar);
  DDX_Control(exchange, IDC_TEXT, mText);
}

BOOL CProgressDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the control members; the lines below need
  // them attached.
  CDialog::OnInitDialog();
  // The first poll comes a second after Start, and until then the template's own texts would show.
  for (CStatic* text : {&mText, &mTimePassed, &mTimeLeft, &mDetailText, &mDetailTimePassed, &mDetailTimeLeft})
    text->SetWindowText("");
  // Matches Percent, which turns a fraction of 1.0 into position 100.
  mBar.SetRange(0, 100);
  mDetailBar.SetRange(0, 100);
  ShowDetail(false);
  return TRUE;
}

// The two detail time fields are not hidden here; UpdateProgress empties their text instead.
void CProgressDialog::ShowDetail(bool shown) {
  UWindowsUtils::ShowWindow(&mDetailText, shown);
  UWindowsUtils::ShowWindow(&mDetailBar, shown);
}

// The base OnCancel is left out because it would end the dialog; whoever listens decides when to
// call End.
void CProgressDialog::OnCancel() {
  mTimer.Deactivate();
  Broadcast(kProgressCanceledMessage, this, nullptr);
}

void CProgressDialog::OnClose() {
  mTimer.Deactivate();
  Default();  // a dialog's close is its Cancel
}

// Covers a window destroyed without End, for instance together with its parent, so no timer
// outlives it.
void CProgressDialog::OnDestroy() {
  mTimer.Deactivate();
  CDialog::OnDestroy();
}
