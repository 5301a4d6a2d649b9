/*
 * Shows the video and audio settings of one CVideoInput on two tabs. Both panels are children of
 * the tab control; DisplayWindow shows the one that matches the chosen tab, and OnSize fits both.
 */
#include "mediaui/CInputPanel.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CInputPanel::CInputPanel(CWnd* parent)
    : CPanel(mediaui::kInputPanelId, parent), mAudioPanel(this), mVideoPanel(this) {}

void CInputPanel::SetVideoInput(CVideoInput* input) {
  // A null input unbinds both panels, so neither keeps a pointer into the former input.
  mVideoPanel.SetVideoInfo(input ? &input->GetVideoInfo() : nullptr);
  mAudioPanel.SetAudioInfo(input ? &input->GetAudioInfo() : nullptr);
}

void CInputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kTabsId, mTabs);
}

BOOL CInputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mTabs.InsertItem(0, "Video");
  mTabs.InsertItem(1, "Audio");
  mVideoPanel.CreateInWindow(&mTabs);
  mAudioPanel.CreateInWindow(&mTabs);
  DisplayWindow();
  return TRUE;
}

void CInputPanel::DisplayWindow() {
  const int tab = mTabs.GetCurSel();
  // GetCurSel gives -1 when no tab is chosen; the panels then stay as they are.
  if (tab != 0 && tab != 1) return;
  mAudioPanel.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
  mVideoPanel.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
}

void CInputPanel::OnSelchangeTabs(NMHDR*, LRESULT* result) {
  DisplayWindow();
  *result = 0;
}

void CInputPanel::OnSize(UINT, int, int) {
  Default();
  // WM_SIZE can arrive before OnInitDialog has created the panels.
  if (!mVideoPanel.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // The tab control is sized first because the panels are fitted to it.
  mTabs.MoveWindow(&client);
  mVideoPanel.FitInWindow(&mTabs);
  mAudioPanel.FitInWindow(&mTabs);
}

BEGIN_MESSAGE_MAP(CInputPanel, CPanel)
ON_NOTIFY(TCN_SELCHANGE, kTabsId, &CInputPanel::OnSelchangeTabs)
ON_WM_SIZE()
END_MESSAGE_MAP()
