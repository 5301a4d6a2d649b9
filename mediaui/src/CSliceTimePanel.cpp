/*
 * Holds the start and end fields and the two link boxes of a slice and lends them to a
 * CSliceVideoController, which fills and reads them. Clicks on the boxes are passed on while a
 * controller is set.
 */
#include "mediaui/CSliceTimePanel.h"

#include "mediaui/CSliceVideoController.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

BEGIN_MESSAGE_MAP(CSliceTimePanel, CPanel)
ON_BN_CLICKED(CSliceTimePanel::kLinkPreviousId, &CSliceTimePanel::OnLinkPrevious)
ON_BN_CLICKED(CSliceTimePanel::kLinkNextId, &CSliceTimePanel::OnLinkNext)
END_MESSAGE_MAP()

CSliceTimePanel::CSliceTimePanel(CWnd* parent) : CPanel(mediaui::kSliceTimePanelId, parent) {}

// The controller lets go of the controls while they still exist; otherwise it would keep pointers
// to members about to be destroyed.
CSliceTimePanel::~CSliceTimePanel() {
  SetController(nullptr);
  DestroyWindow();
}

void CSliceTimePanel::SetController(CSliceVideoController* controller) {
  if (controller == mController) return;
  // The old controller is detached before the new one gets the same controls.
  if (mController) mController->SetControls(nullptr, nullptr, nullptr, nullptr, nullptr);
  mController = controller;
  if (mController) mController->SetControls(this, &mStartEntry, &mEndEntry, &mLinkPreviousBox, &mLinkNextBox);
}

void CSliceTimePanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kLinkNextId, mLinkNextBox);
  DDX_Control(exchange, kLinkPreviousId, mLinkPreviousBox);
  DDX_Control(exchange, kEndId, mEndEntry);
  DDX_Control(exchange, kStartId, mStartEntry);
}

void CSliceTimePanel::OnLinkPrevious() {
  if (mController) mController->EnterLinkPrevious();
}

void CSliceTimePanel::OnLinkNext() {
  if (mController) mController->EnterLinkNext();
}
