/*
 * Ties the dialog's width, height, frame rate and aspect ratio controls to a controller that fills
 * them. The panel only attaches the controls and forwards the combo's selection change and the
 * reset button to that controller.
 */
#include "mediaui/CVideoInputPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CVideoInputPanel::CVideoInputPanel(CWnd* parent) : CPanel(mediaui::kVideoInputPanelId, parent) {}

void CVideoInputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kAspectRatioId, mAspectRatio);
  DDX_Control(exchange, kFrameRateId, mFrameRate);
  DDX_Control(exchange, kHeightId, mHeight);
  DDX_Control(exchange, kWidthId, mWidth);
}

BOOL CVideoInputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // The base OnInitDialog runs the data exchange that attaches these controls, so it has to come
  // first.
  mController.SetControls(&mWidth, &mHeight, &mFrameRate, &mAspectRatio);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CVideoInputPanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kAspectRatioId, mController, EnterAspectRatio)
ON_CONTROLLER_COMMAND(BN_CLICKED, kResetId, mController, ResetAspectRatio)
END_MESSAGE_MAP()
