/*
 * Lets a dialog page edit the aspect ratio of a video's input and output through two controllers,
 * which do the actual work. Data exchange ties the four controls to their windows, initialisation
 * hands them to the controllers, and after that the message map sends each selection or click
 * straight to the controller concerned. Only typing into a combo comes back to the panel itself.
 */
#include "mediaui/CAspectRatioPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CAspectRatioPanel::CAspectRatioPanel(CWnd* parent) : CPanel(mediaui::kAspectRatioPanelId, parent) {}

void CAspectRatioPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kResetId, mReset);
  DDX_Control(exchange, kScalingId, mScaling);
  DDX_Control(exchange, kOutputAspectRatioId, mOutputAspectRatio);
  DDX_Control(exchange, kInputAspectRatioId, mInputAspectRatio);
}

BOOL CAspectRatioPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // A null marks a control this panel does not have. The arguments are told apart by position
  // alone.
  mInput.SetControls(nullptr, nullptr, nullptr, &mInputAspectRatio);
  mOutput.SetControls(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &mOutputAspectRatio, &mScaling, nullptr);
  mReset.SetTooltipText("Obtain the aspect ratio from the input video");
  return TRUE;
}

BEGIN_MESSAGE_MAP(CAspectRatioPanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kInputAspectRatioId, mInput, EnterAspectRatio)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kOutputAspectRatioId, mOutput, EnterAspectRatio)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kScalingId, mOutput, EnterScaling)
ON_CONTROLLER_COMMAND(BN_CLICKED, kResetId, mInput, ResetAspectRatio)
ON_CONTROL(CBN_EDITCHANGE, kInputAspectRatioId, &CAspectRatioPanel::OnEditChange)
ON_CONTROL(CBN_EDITCHANGE, kOutputAspectRatioId, &CAspectRatioPanel::OnEditChange)
ON_CONTROL(CBN_EDITCHANGE, kScalingId, &CAspectRatioPanel::OnEditChange)
END_MESSAGE_MAP()
