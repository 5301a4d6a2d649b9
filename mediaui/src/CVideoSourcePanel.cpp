/*
 * Hosts the device list and audio check box of a video source, and forwards their notifications to
 * a controller that does the work.
 */
#include "mediaui/CVideoSourcePanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CVideoSourcePanel::CVideoSourcePanel(CWnd* parent) : CPanel(mediaui::kVideoSourcePanelId, parent) {}

void CVideoSourcePanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kCaptureAudioId, mCaptureAudio);
  DDX_Control(exchange, kDevicesId, mDevices);
}

BOOL CVideoSourcePanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // The controls are bound by the data exchange in the base call above, and Refresh needs them in
  // the controller.
  mController.SetControls(&mDevices, &mCaptureAudio);
  mController.Refresh();
  return TRUE;
}

BEGIN_MESSAGE_MAP(CVideoSourcePanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kDevicesId, mController, EnterDevice)
ON_CONTROLLER_COMMAND(BN_CLICKED, kCaptureAudioId, mController, EnterCaptureAudio)
END_MESSAGE_MAP()
