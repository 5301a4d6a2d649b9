/*
 * Builds the main window around one conversion page and passes commands, focus and closing on to
 * it. OnCreate makes the page, the toolbar and the status bar, then sizes the frame to the page if
 * no size was asked for. Commands are offered to the page before the frame's own handling.
 */
#include "lustrex/CLustrexFrame.h"

#include "enginebase/StApplicationId.h"
#include "lustrex/ResourceIds.h"
#include "uikit/UApplicationUtils.h"

namespace {

constexpr UINT kIdleMessageId = 57345;

}  // namespace

// A frame made without the application object still finds its menu, toolbar and strings.
CLustrexFrame::CLustrexFrame() { lustrex::RegisterResources(); }

BOOL CLustrexFrame::PreCreateWindow(CREATESTRUCT& create) {
  if (!CFrameWnd::PreCreateWindow(create)) return FALSE;
  create.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  create.lpszClass = AfxRegisterWndClass(0);
  // CW_USEDEFAULT means the creator gave no size; an explicit size is left alone by OnCreate.
  mFitToPage = create.cx == CW_USEDEFAULT;
  return TRUE;
}

int CLustrexFrame::OnCreate(LPCREATESTRUCT create) {
  // Returning -1 makes the window's creation fail, and the chain stops at the first part that
  // could not be made.
  if (CFrameWnd::OnCreate(create) == -1 || !CreatePage() || !CreateToolBar() || !CreateStatusBar()) return -1;
  mToolBar.SetBarStyle(mToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  SetWindowText(UApplicationUtils::GetApplicationNameWithVersion(StApplicationId::Id()));
  if (mFitToPage) FitToPage();
  return 0;
}

// Frame size minus page size is what the borders, caption, menu and bars take; that is added to
// the size the page was laid out for. With a frame 500 wide, a page 484 wide and a layout of 530,
// the new width is 530 + 500 - 484 = 546. The bars must exist first, and RecalcLayout must have
// placed them, or the difference would miss their height.
void CLustrexFrame::FitToPage() {
  RecalcLayout();
  CRect frame, page;
  GetWindowRect(&frame);
  mPanel.GetWindowRect(&page);
  const CRect& laidOut = mPanel.GetNativeRect();
  SetWindowPos(nullptr, 0, 0, laidOut.Width() + frame.Width() - page.Width(),
               laidOut.Height() + frame.Height() - page.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The page gets the id AFX_IDW_PANE_FIRST because the frame's layout gives the area left by the
// bars to the child with that id.
bool CLustrexFrame::CreatePage() {
  if (!mPanel.CreateInWindow(this)) return false;
  ::SetWindowLongPtr(mPanel.GetSafeHwnd(), GWLP_ID, static_cast<LONG_PTR>(AFX_IDW_PANE_FIRST));
  mPanel.ShowWindow(SW_SHOW);
  return true;
}

bool CLustrexFrame::CreateToolBar() {
  return mToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR) &&
         mToolBar.LoadToolBar(lustrex::kToolBarId) &&
         mReBar.Create(this, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_TOP,
                       AFX_IDW_REBAR) &&
         mReBar.AddBar(&mToolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
}

bool CLustrexFrame::CreateStatusBar() {
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  if (!mStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !mStatusBar.SetIndicators(indicators, 4))
    return false;
  // The idle message in the prompt pane, so the bar shows from the start.
  char ready[64] = "";
  LoadStringA(nullptr, kIdleMessageId, ready, sizeof ready);
  mStatusBar.SetPaneText(0, ready);
  return true;
}

BOOL CLustrexFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (mPanel.GetSafeHwnd() && mPanel.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CLustrexFrame::OnSetFocus(CWnd*) {
  if (mPanel.GetSafeHwnd()) mPanel.SetFocus();
}

void CLustrexFrame::OnClose() {
  // Sent, not posted, so the page has shut down and saved its state before the base destroys the
  // frame.
  if (mPanel.GetSafeHwnd()) mPanel.SendMessage(WM_CLOSE);
  CFrameWnd::OnClose();
}

BEGIN_MESSAGE_MAP(CLustrexFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_CLOSE()
END_MESSAGE_MAP()
