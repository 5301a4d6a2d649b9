/*
 * Lets the user edit an audio codec through a dialog whose choices go straight from the message
 * map to a controller. A monitor is bound to the same codec and keeps its settings consistent. The
 * panel itself only attaches the controls and passes the codec and the container on to both.
 */
#include "mediaui/CAudioCodecPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"

CAudioCodecPanel::CAudioCodecPanel(ULONG applicationId, CWnd* parent)
    : CPanel(GetAudioCodecPanelTemplate(applicationId), parent) {}

void CAudioCodecPanel::SetAudioCodec(CAudioCodec* codec) {
  // The controller is bound first, so it is already attached when the monitor adjusts the codec.
  mController.SetAudioCodec(codec);
  mMonitor.SetAudioCodec(codec);
}

void CAudioCodecPanel::SetSplitterType(ESplitterType type) {
  // The reverse order here: the monitor may replace the compressor for the new container before
  // the controller hears of it.
  mMonitor.SetSplitterType(type);
  mController.SetSplitterType(type);
}

CString CAudioCodecPanel::GetDetailedText(bool& ok) { return mController.GetText(ok); }

void CAudioCodecPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kBitrateLabelId, mBitrateLabel);
  DDX_Control(exchange, kCompressorLabelId, mCompressorLabel);
  DDX_Control(exchange, kBitsLabelId, mBitsLabel);
  DDX_Control(exchange, kBitratesId, mBitrates);
  DDX_Control(exchange, kBitsId, mBits);
  DDX_Control(exchange, kMonoId, mMono);
  DDX_Control(exchange, kStereoId, mStereo);
  DDX_Control(exchange, kRatesId, mRates);
  DDX_Control(exchange, kKeepOriginalId, mKeepOriginal);
  DDX_Control(exchange, kCompressorsId, mCompressors);
}

BOOL CAudioCodecPanel::OnInitDialog() {
  // Must run first, since MFC's dialog initialization performs the data exchange that ties the
  // members to their windows.
  CPanel::OnInitDialog();
  mController.SetControls(&mCompressors, &mRates, &mBits, &mStereo, &mMono, &mBitrates);
  mController.SetStatics(&mBitsLabel, &mBitrateLabel);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CAudioCodecPanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kCompressorsId, mController, EnterAudioCodec)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kRatesId, mController, EnterSampleRate)
ON_CONTROLLER_COMMAND(BN_CLICKED, kStereoId, mController, EnterStereo)
ON_CONTROLLER_COMMAND(BN_CLICKED, kMonoId, mController, EnterMono)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kBitsId, mController, EnterBitsPerSample)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kBitratesId, mController, EnterBitrate)
END_MESSAGE_MAP()
