/*
 * Two tabs, Input and Output, each have a child panel created inside the tab control. Both
 * children exist from initialization on: choosing a tab only shows one and hides the other, and
 * resizing fits both, so the hidden one already has the right size when it is shown.
 */
#include "mediaui/CVideoConvertPanel.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

BEGIN_MESSAGE_MAP(CVideoConvertPanel, CPanel)
ON_NOTIFY(TCN_SELCHANGE, CVideoConvertPanel::kTabsId, &CVideoConvertPanel::OnTabChosen)
ON_WM_SIZE()
END_MESSAGE_MAP()

CVideoConvertPanel::CVideoConvertPanel(CWnd* parent)
    : CPanel(mediaui::kVideoConvertPanelId, parent), mInputPanel(this), mOutputPanel(this) {}

void CVideoConvertPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kTabsId, mTabs);
}

BOOL CVideoConvertPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mTabs.InsertItem(0, "Input");
  mTabs.InsertItem(1, "Output");
  mInputPanel.CreateInWindow(&mTabs);
  mOutputPanel.CreateInWindow(&mTabs);
  DisplayWindow();
  return TRUE;
}

void CVideoConvertPanel::DisplayWindow() {
  const int tab = mTabs.GetCurSel();
  // With no tab selected GetCurSel gives -1, and both panels then stay as they are.
  if (tab != 0 && tab != 1) return;
  mInputPanel.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
  mOutputPanel.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void CVideoConvertPanel::OnTabChosen(NMHDR*, LRESULT* result) {
  DisplayWindow();
  *result = 0;
}

void CVideoConvertPanel::OnSize(UINT, int, int) {
  Default();
  // WM_SIZE can arrive before the data exchange has attached the tab control; there is nothing to
  // lay out yet.
  if (!mTabs.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  mTabs.MoveWindow(&client);
  if (mInputPanel.GetSafeHwnd()) mInputPanel.FitInWindow(&mTabs);
  if (mOutputPanel.GetSafeHwnd()) mOutputPanel.FitInWindow(&mTabs);
}
