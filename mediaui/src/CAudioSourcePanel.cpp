/*
 * Hosts the controls for choosing an audio source's device, connector and volume. The combos and
 * the slider report directly to the controller, while the automatic and manual buttons go through
 * methods of the panel.
 */
#include "mediaui/CAudioSourcePanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"

CAudioSourcePanel::CAudioSourcePanel(ULONG applicationId, CWnd* parent)
    : CPanel(GetAudioSourcePanelTemplate(applicationId), parent) {}

void CAudioSourcePanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kVolumeLabelId, mVolumeLabel);
  DDX_Control(exchange, kConnectorLabelId, mConnectorLabel);
  DDX_Control(exchange, kVolumeId, mVolume);
  DDX_Control(exchange, kManualId, mManual);
  DDX_Control(exchange, kAutoId, mAuto);
  DDX_Control(exchange, kConnectorsId, mConnectors);
  DDX_Control(exchange, kDevicesId, mDevices);
}

BOOL CAudioSourcePanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mController.SetControls(&mDevices, &mConnectorLabel, &mConnectors, &mVolumeLabel, &mAuto, &mManual, &mVolume);
  // Called explicitly so that the lists and values appear for a source bound before the dialog
  // existed.
  mController.Refresh();
  return TRUE;
}

// The volume is taken over when the slider releases the mouse, not at each step of the drag.
BEGIN_MESSAGE_MAP(CAudioSourcePanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kDevicesId, mController, EnterDevice)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kConnectorsId, mController, EnterConnector)
ON_BN_CLICKED(kAutoId, &CAudioSourcePanel::OnAuto)
ON_BN_CLICKED(kManualId, &CAudioSourcePanel::OnManual)
ON_CONTROLLER_NOTIFY(NM_RELEASEDCAPTURE, kVolumeId, mController, EnterVolume)
END_MESSAGE_MAP()
