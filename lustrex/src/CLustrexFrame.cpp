#include "lustrex/CLustrexFrame.h"

#include "enginebase/StApplicationId.h"
#include "lustrex/ResourceIds.h"
#include "uikit/UApplicationUtils.h"

CLustrexFrame::CLustrexFrame() { lustrex::RegisterResources(); }

BOOL CLustrexFrame::PreCreateWindow(CREATESTRUCT& create) {
  if (!CFrameWnd::PreCreateWindow(create)) return FALSE;
  create.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  create.lpszClass = AfxRegisterWndClass(0);
  return TRUE;
}

int CLustrexFrame::OnCreate(LPCREATESTRUCT create) {
  if (CFrameWnd::OnCreate(create) == -1 || !CreateToolBar() || !CreateStatusBar()) return -1;
  mToolBar.SetBarStyle(mToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  SetWindowText(UApplicationUtils::GetApplicationNameWithVersion(StApplicationId::Id()));
  return 0;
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
  return mStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) &&
         mStatusBar.SetIndicators(indicators, 4);
}

BEGIN_MESSAGE_MAP(CLustrexFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()
