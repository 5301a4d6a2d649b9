#include "mediaui/CSlideInfoPanel.h"

#include "mfc/CDataExchange.h"
#include "mediaui/ResourceIds.h"

CSlideInfoPanel::CSlideInfoPanel(CWnd* parent) : CPanel(mediaui::kSlideInfoPanelId, parent) {}

CSlideInfoPanel::~CSlideInfoPanel() {
  mSlideInfoController.SetControls(nullptr, nullptr);
  mSlideShowController.SetControls(nullptr, nullptr, nullptr);
}

CString CSlideInfoPanel::GetDetailedText(bool& ok) {
  ok = true;
  return mSlideShowController.GetText();
}

void CSlideInfoPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kAutomaticId, mAutomatic);
  DDX_Control(exchange, kManualId, mManual);
  DDX_Control(exchange, kDurationId, mDuration);
  DDX_Control(exchange, kAspectRatioId, mAspectRatio);
  DDX_Control(exchange, kPictureId, mPicture);
}

BOOL CSlideInfoPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mSlideInfoController.SetControls(&mPicture, &mAspectRatio);
  mSlideShowController.SetControls(&mAutomatic, &mManual, &mDuration);
  mAutomatic.SetTooltipText("Automatically set the slide duration so the slide show matches the duration of the audio");
  mManual.SetTooltipText("Manually adjust the slide duration");
  mSlideInfoController.Refresh();
  mSlideShowController.Refresh();
  return TRUE;
}

BEGIN_MESSAGE_MAP(CSlideInfoPanel, CPanel)
ON_CBN_SELCHANGE(kAspectRatioId, &CSlideInfoPanel::OnAspectRatioChosen)
ON_CBN_SELCHANGE(kDurationId, &CSlideInfoPanel::OnDurationChosen)
ON_BN_CLICKED(kManualId, &CSlideInfoPanel::OnManual)
ON_BN_CLICKED(kAutomaticId, &CSlideInfoPanel::OnAutomatic)
END_MESSAGE_MAP()

CSlideShowPanel::CSlideShowPanel(CWnd* parent) : CPanel(mediaui::kSlideShowPanelId, parent) {}
