/*
 * Edits the output settings of a CVideoType: a combo box picks the container, and the panels below
 * follow it. AVI shows video and audio codec panels on two tabs, Windows Media a single panel in
 * their place. SetVideoType hands the parts of the type to the panels, and DisplayWindow runs
 * again when the container or the tab changes.
 */
#include "mediaui/COutputPanel.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_TYPES = 11092;
constexpr int IDC_TABS = 11093;
constexpr int kVideoTab = 0;

}  // namespace

BEGIN_MESSAGE_MAP(COutputPanel, CPanel)
ON_CBN_SELCHANGE(IDC_TYPES, &COutputPanel::OnTypeChosen)
ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, &COutputPanel::OnTabChosen)
ON_WM_SIZE()
END_MESSAGE_MAP()

COutputPanel::COutputPanel(CWnd* parent) : CPanel(mediaui::kTabbedOutputPanelId, parent) {}

void COutputPanel::SetVideoType(CVideoType* type) {
  // When Set returns false, the panels keep their bindings and nothing is redrawn.
  if (!mType.Set(*this, type)) return;
  mTypeController.SetVideoType(type);
  // A null type is passed on as null parts, so no panel keeps a pointer into the former type.
  mVideoCodec.SetVideoCodec(type ? &type->GetVideoCodec() : nullptr);
  mVideoCodec.SetVideoOutput(type ? &type->GetVideoOutput() : nullptr);
  mAudioCodec.SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  mWindowsMedia.SetWmCodec(type ? &type->GetWmCodec() : nullptr);
  mWindowsMedia.SetVideoOutput(type ? &type->GetVideoOutput() : nullptr);
  DisplayWindow();
}

void COutputPanel::DisplayWindow() {
  // SetVideoType may come before the window exists; OnInitDialog calls this again once the panels
  // are created.
  if (!mType.Get() || !m_hWnd) return;
  switch (mType.Get()->GetSplitterType()) {
    case kSplitterAvi: {
      // Any selection other than the video tab, including none, shows the audio panel.
      const bool video = mTabs.GetCurSel() == kVideoTab;
      UWindowsUtils::ShowWindow(&mWindowsMedia, false);
      UWindowsUtils::ShowWindow(&mTabs, true);
      UWindowsUtils::ShowWindow(&mVideoCodec, video);
      UWindowsUtils::ShowWindow(&mAudioCodec, !video);
      break;
    }
    case kSplitterWindowsMedia:
      UWindowsUtils::ShowWindow(&mTabs, false);
      UWindowsUtils::ShowWindow(&mVideoCodec, false);
      UWindowsUtils::ShowWindow(&mAudioCodec, false);
      UWindowsUtils::ShowWindow(&mWindowsMedia, true);
      break;
    // Any other container leaves the panels as they were.
    default:
      break;
  }
}

CString COutputPanel::GetDetailedText(bool& ok) { return mTypeController.GetText(ok); }

bool COutputPanel::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // The container may be changed elsewhere, so the display follows the type's message, not the
  // combo box.
  if (code == kMediaInfoSplitterTypeCode && mType.IsSentBy(sender)) {
    DisplayWindow();
    return true;
  }
  return CListener::Respond(code, sender, value1, value2);
}

bool COutputPanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // The dying type is forgotten here, so mType does not keep a pointer to it.
  if (message == kBroadcasterGoneMessage) mType.Forget(static_cast<const CBroadcaster*>(p1));
  return CListener::ListenToMessage(message, p1, p2);
}

void COutputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_TABS, mTabs);
  DDX_Control(exchange, IDC_TYPES, mTypes);
}

BOOL COutputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mTypeController.SetControls(&mTypes);
  // No sections here, but the controller knows the panels: the summary names the codec or
  // profile, and the audio compressors follow the container.
  mTypeController.SetExpandPanels(nullptr, &mVideoCodec, nullptr, &mAudioCodec, &mWindowsMedia);
  mTabs.InsertItem(0, "Video");
  mTabs.InsertItem(1, "Audio");
  // The codec panels are children of the tab control. The Windows Media panel belongs to this
  // panel instead, because a child of the tabs would vanish when DisplayWindow hides them.
  mVideoCodec.CreateInWindow(&mTabs);
  mAudioCodec.CreateInWindow(&mTabs);
  mWindowsMedia.CreateInWindow(this);
  mTypeController.Refresh();
  FitChildren();
  DisplayWindow();
  return TRUE;
}

void COutputPanel::OnTabChosen(NMHDR*, LRESULT* result) {
  DisplayWindow();
  *result = 0;
}

void COutputPanel::OnSize(UINT, int, int) {
  Default();
  FitChildren();
}

// The tabs keep their top and take the rest of the panel; the Windows Media panel takes the same
// place, the codec panels the tabs' display area.
void COutputPanel::FitChildren() {
  // WM_SIZE can arrive before the controls are attached; the panels are tested below for the same
  // reason.
  if (!mTabs.GetSafeHwnd()) return;
  CRect client, tabs;
  GetClientRect(&client);
  UWindowsUtils::GetInParentRect(&mTabs, &tabs);
  // With the tabs' top at 30 in a client of 400 by 300, the area runs from (0, 30) to (400, 300)
  // and is 270 high.
  const CRect area(0, tabs.top, client.right, client.bottom);
  // The tabs are moved first because the codec panels are fitted to their new size.
  mTabs.MoveWindow(&area, TRUE);
  if (mWindowsMedia.GetSafeHwnd()) mWindowsMedia.MoveWindow(&area, TRUE);
  if (mVideoCodec.GetSafeHwnd()) mVideoCodec.FitInWindow(&mTabs);
  if (mAudioCodec.GetSafeHwnd()) mAudioCodec.FitInWindow(&mTabs);
}
