/*
 * Owns the capture controls of a dialog panel, attaches them to their resource ids and hands their
 * addresses to mController, which moves values between them and the screen input. The panel itself
 * only lays out the picker, sets tooltips and handles the region button. The base class's
 * OnInitDialog has to run before the controls are used, since moving and filling them needs their
 * windows.
 */
#include "mediaui/CScreenInputPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"
#include "uikit/CDesktopDialog.h"
#include "uikit/UWindowsUtils.h"

CScreenInputPanel::CScreenInputPanel(CWnd* parent) : CPanel(mediaui::kScreenInputPanelId, parent) {}

void CScreenInputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kAudioId, mAudio);
  DDX_Control(exchange, kCursorId, mCursor);
  DDX_Control(exchange, kTitleId, mTitle);
  DDX_Control(exchange, kHeightLabelId, mHeightLabel);
  DDX_Control(exchange, kWidthLabelId, mWidthLabel);
  DDX_Control(exchange, kYLabelId, mYLabel);
  DDX_Control(exchange, kXLabelId, mXLabel);
  DDX_Control(exchange, kPickerId, mPicker);
  DDX_Control(exchange, kModesId, mModes);
  DDX_Control(exchange, kRegionId, mRegion);
  DDX_Control(exchange, kHeightId, mHeight);
  DDX_Control(exchange, kWidthId, mWidth);
  DDX_Control(exchange, kXId, mX);
  DDX_Control(exchange, kYId, mY);
}

BOOL CScreenInputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mController.SetControls(&mModes, &mX, &mY, &mWidth, &mHeight, &mRegion, &mPicker, &mTitle, &mCursor, &mAudio);
  mController.SetStatics(&mXLabel, &mYLabel, &mWidthLabel, &mHeightLabel);
  // The picker and the region button share one place; the mode shows one of them.
  CRect region;
  UWindowsUtils::GetInParentRect(&mRegion, &region);
  mPicker.MoveWindow(&region);
  mAudio.SetTooltipText("Check this if you want to capture audio with the video");
  mCursor.SetTooltipText("Check this if you want the cursor image to be in the video");
  mRegion.SetTooltipText("Click here, and drag-select the area you want to capture");
  mPicker.SetTooltipText(
      "Click here, hold the mouse button down, and drag the cursor over the window you want to capture.");
  // Comes after SetControls and SetStatics, because it writes into the controls they hand over.
  mController.Refresh();
  return TRUE;
}

// Acts by the current mode: window mode starts the picker's tracking, rectangle mode opens a modal
// dialog to drag out an area, and other modes do nothing. Leaving the dialog with anything but
// IDOK keeps the old rectangle.
void CScreenInputPanel::OnButtonPick() {
  CScreenInput* input = mController.GetScreenCapture();
  if (!input) return;
  if (input->GetCapture() == kCaptureWindow) {
    mPicker.StartTracking();
    return;
  }
  if (input->GetCapture() != kCaptureRect) return;
  CDesktopDialog region(this);
  if (region.DoModal() != IDOK) return;
  input->SetX(region.GetX());
  input->SetY(region.GetY());
  input->SetWidth(region.GetWidth());
  input->SetHeight(region.GetHeight());
}

// The combo box and check boxes call the controller's Enter members directly. The four entry
// fields have no line here because the controller listens to them through WatchEntry.
BEGIN_MESSAGE_MAP(CScreenInputPanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kModesId, mController, EnterCapture)
ON_CONTROLLER_COMMAND(BN_CLICKED, kCursorId, mController, EnterCaptureCursor)
ON_CONTROLLER_COMMAND(BN_CLICKED, kAudioId, mController, EnterCaptureAudio)
ON_BN_CLICKED(kRegionId, &CScreenInputPanel::OnButtonPick)
END_MESSAGE_MAP()
