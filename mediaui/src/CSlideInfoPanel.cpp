/*
 * Joins the dialog's controls to two controllers, one for the slide's picture and ratio, one for
 * the show's duration. Data exchange attaches the control members, OnInitDialog hands them to the
 * controllers, and the message map sends clicks and list selections straight to the controllers'
 * Enter methods.
 */
#include "mediaui/CSlideInfoPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CSlideInfoPanel::CSlideInfoPanel(CWnd* parent) : CPanel(mediaui::kSlideInfoPanelId, parent) {}

// The controllers hold pointers to this panel's control members, so they let go of them before the
// members are destroyed.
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

// The base call comes first because it runs the data exchange that attaches the controls. The
// refreshes come last, since SetControls alone neither fills the lists nor shows any values.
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
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kAspectRatioId, mSlideInfoController, EnterAspectRatio)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kDurationId, mSlideShowController, EnterDuration)
ON_CONTROLLER_COMMAND(BN_CLICKED, kManualId, mSlideShowController, EnterManualDuration)
ON_CONTROLLER_COMMAND(BN_CLICKED, kAutomaticId, mSlideShowController, EnterAutoDuration)
END_MESSAGE_MAP()

CSlideShowPanel::CSlideShowPanel(CWnd* parent) : CPanel(mediaui::kSlideShowPanelId, parent) {}
