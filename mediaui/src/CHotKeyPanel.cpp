/*
 * Hosts the label, check boxes and key list of one hot key and leaves the logic to mController.
 * The message map sends clicks and selections straight to the controller's Enter methods.
 */
#include "mediaui/CHotKeyPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CHotKeyPanel::CHotKeyPanel(CWnd* parent) : CPanel(mediaui::kHotKeyPanelId, parent) {}

void CHotKeyPanel::SetLabel(const char* text) {
  // Kept so that a label set before the window exists is shown by OnInitDialog.
  mLabelText = text;
  if (mLabel.GetSafeHwnd()) mLabel.SetWindowText(text);
}

// The label "Start" with Ctl and F5 held by the key gives "Start Ctl-F5".
CString CHotKeyPanel::GetDetailedText(bool& ok) { return mLabelText + " " + mController.GetText(ok); }

void CHotKeyPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kKeysId, mKeys);
  DDX_Control(exchange, kShiftId, mShift);
  DDX_Control(exchange, kAltId, mAlt);
  DDX_Control(exchange, kCtlId, mCtl);
  DDX_Control(exchange, kLabelId, mLabel);
}

BOOL CHotKeyPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mLabel.SetWindowText(mLabelText);
  // The controls are attached by the base OnInitDialog, and Refresh can fill them once the
  // controller knows them.
  mController.SetControls(&mCtl, &mAlt, &mShift, &mKeys);
  mController.Refresh();
  return TRUE;
}

BEGIN_MESSAGE_MAP(CHotKeyPanel, CPanel)
ON_CONTROLLER_COMMAND(BN_CLICKED, kCtlId, mController, EnterCtl)
ON_CONTROLLER_COMMAND(BN_CLICKED, kAltId, mController, EnterAlt)
ON_CONTROLLER_COMMAND(BN_CLICKED, kShiftId, mController, EnterShift)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kKeysId, mController, EnterKeyCode)
END_MESSAGE_MAP()
