/*
 * Attaches four controls for channels, bits and sample rate and hands them to a controller once
 * the base class has initialized the dialog, which is when MFC ties them to their windows.
 */
#include "mediaui/CAudioInputPanel.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

CAudioInputPanel::CAudioInputPanel(CWnd* parent) : CPanel(mediaui::kAudioInputPanelId, parent) {}

void CAudioInputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kMonoId, mMono);
  DDX_Control(exchange, kStereoId, mStereo);
  DDX_Control(exchange, kBitsId, mBits);
  DDX_Control(exchange, kSampleRateId, mSampleRate);
}

BOOL CAudioInputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mController.SetControls(&mSampleRate, &mStereo, &mMono, &mBits);
  return TRUE;
}
