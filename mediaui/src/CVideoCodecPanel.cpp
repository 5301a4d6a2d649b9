/*
 * Hosts the video compressor settings and the output picture settings in one dialog panel. One
 * controller handles the codec, the other the size, frame rate and related options; the message
 * map sends user actions directly to them. The application id picks the dialog template and which
 * output controls are bound. Controls are attached first, then bound, then refreshed.
 */
#include "mediaui/CVideoCodecPanel.h"

#include "enginebase/StApplicationId.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/ControllerMessageMap.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"
#include "uikit/UApplicationUtils.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr const char* kRegulateTip =
    "Check this to validate video timecode. High recommended if you are converting from WMV to AVI";

}  // namespace

// The id is kept because OutputControls needs it again when the dialog is initialised.
CVideoCodecPanel::CVideoCodecPanel(ULONG applicationId, CWnd* parent)
    : CPanel(GetVideoCodecPanelTemplate(applicationId), parent), mApplicationId(applicationId) {}

// Both controllers must work on the same codec, so they are changed together, and only if the
// panel's own reference changed.
void CVideoCodecPanel::SetVideoCodec(CVideoCodec* codec) {
  if (!mVideoCodec.Set(*this, codec)) return;
  mOutputController.SetVideoCodec(codec);
  mCodecController.SetVideoCodec(codec);
}

void CVideoCodecPanel::SetVideoOutput(CVideoOutput* output) { mOutputController.SetVideoOutput(output); }

// Joins the codec's text and the output's text with a space, passing the same flag to both.
CString CVideoCodecPanel::GetDetailedText(bool& ok) {
  CString text = mCodecController.GetText(ok);
  text += " ";
  text += mOutputController.GetText(ok);
  return text;
}

bool CVideoCodecPanel::IsDv() const {
  return mVideoCodec.Get() && CDirectShowSystem::IsDv(mVideoCodec.Get()->GetDisplayName());
}

bool CVideoCodecPanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // Drops the reference to a codec that is going away, so that IsDv does not read a dead object.
  if (message == kBroadcasterGoneMessage) mVideoCodec.Forget(static_cast<const CBroadcaster*>(p1));
  return CListener::ListenToMessage(message, p1, p2);
}

void CVideoCodecPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kSizesId, mSizes);
  DDX_Control(exchange, kScalingLabelId, mScalingLabel);
  DDX_Control(exchange, kAspectRatioLabelId, mAspectRatioLabel);
  DDX_Control(exchange, kFrameRateLabelId, mFrameRateLabel);
  DDX_Control(exchange, kHeightLabelId, mHeightLabel);
  DDX_Control(exchange, kWidthLabelId, mWidthLabel);
  DDX_Control(exchange, kQualityId, mQuality);
  DDX_Control(exchange, kRegulateTimecodeId, mRegulateTimecode);
  DDX_Control(exchange, kScalingId, mScaling);
  DDX_Control(exchange, kAspectRatioId, mAspectRatio);
  DDX_Control(exchange, kFrameRateId, mFrameRate);
  DDX_Control(exchange, kKeepFrameRateId, mKeepFrameRate);
  DDX_Control(exchange, kHeightId, mHeight);
  DDX_Control(exchange, kWidthId, mWidth);
  DDX_Control(exchange, kKeepSizeId, mKeepSize);
  DDX_Control(exchange, kSettingsId, mSettings);
  DDX_Control(exchange, kAboutId, mAbout);
  DDX_Control(exchange, kCompressorsId, mCompressors);
}

// The base call attaches the control members through DoDataExchange, so the bindings must follow
// it. Both refreshes come last, when the controllers have their controls.
BOOL CVideoCodecPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mCodecController.SetControls(&mCompressors, &mAbout, &mSettings, &mQuality);
  BindOutputControls();
  mRegulateTimecode.SetTooltipText(kRegulateTip);
  mKeepFrameRate.SetTooltipText("Use the same frame rate as the input video");
  mKeepSize.SetTooltipText("Use the same size as the input video");
  mAbout.SetTooltipText("Show the About dialog for the video compressor");
  mSettings.SetTooltipText("Show the additional settings dialog for the selected video compressor");
  mCodecController.Refresh();
  mOutputController.Refresh();
  return TRUE;
}

// An id given to the constructor decides first, and any other nonzero id binds nothing. Only an id
// of 0 falls through to the running application: 0 inside the slide show application gives
// kPicture, inside the aspect converter kAll.
CVideoCodecPanel::EOutputControls CVideoCodecPanel::OutputControls() const {
  if (mApplicationId == kLustrexApplicationId) return EOutputControls::kPicture;
  if (mApplicationId == kScreenCaptureApplicationId) return EOutputControls::kFrameRate;
  if (mApplicationId != 0) return EOutputControls::kNone;
  // The export dialogs bind by the application they run in.
  const ULONG running = StApplicationId::Id();
  if (running == kClipwiseApplicationId || running == kSlideShowApplicationId) return EOutputControls::kPicture;
  return running == kAspectConverterApplicationId ? EOutputControls::kAll : EOutputControls::kNone;
}

// Passes null for controls that a mode does not use. The first two cases return early, so the
// labels are handed over only for kPicture and kAll.
void CVideoCodecPanel::BindOutputControls() {
  switch (OutputControls()) {
    case EOutputControls::kNone:
      return;
    case EOutputControls::kFrameRate:
      mOutputController.SetControls(nullptr, nullptr, nullptr, nullptr, nullptr, &mFrameRate, nullptr, nullptr, nullptr);
      return;
    case EOutputControls::kPicture:
      mOutputController.SetControls(&mKeepSize, &mWidth, &mHeight, &mSizes, &mKeepFrameRate, &mFrameRate, nullptr,
                                    nullptr, &mRegulateTimecode);
      // These controls have no binding in this mode, so they are hidden with their labels rather
      // than left on screen without effect. The explicit CWnd* list gives the differing control
      // types one common type.
      for (CWnd* unused : std::initializer_list<CWnd*>{&mAspectRatio, &mScaling, &mAspectRatioLabel, &mScalingLabel})
        UWindowsUtils::ShowWindow(unused, false);
      break;
    case EOutputControls::kAll:
      mOutputController.SetControls(&mKeepSize, &mWidth, &mHeight, &mSizes, &mKeepFrameRate, &mFrameRate,
                                    &mAspectRatio, &mScaling, &mRegulateTimecode);
      break;
  }
  mOutputController.SetStatics(&mWidthLabel, &mHeightLabel, &mFrameRateLabel);
}

void CVideoCodecPanel::OnHScroll(UINT code, UINT, CWnd* control) {
  // The quality is entered when tracking ends, not at every step of a drag. The pointer test
  // leaves out scroll messages from any other control.
  if (code == TB_ENDTRACK && control == &mQuality) mCodecController.EnterQuality();
}

// Each entry pairs a control with the controller that was given it: compressor, About, settings
// and quality go to the codec controller, the rest to the output controller. A control moved from
// one to the other needs its binding changed as well.
BEGIN_MESSAGE_MAP(CVideoCodecPanel, CPanel)
ON_WM_HSCROLL()
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kCompressorsId, mCodecController, EnterVideoCodec)
ON_CONTROLLER_COMMAND(BN_CLICKED, kAboutId, mCodecController, ShowAboutDialog)
ON_CONTROLLER_COMMAND(BN_CLICKED, kSettingsId, mCodecController, ShowSettingsDialog)
ON_CONTROLLER_NOTIFY(NM_RELEASEDCAPTURE, kQualityId, mCodecController, EnterQuality)
ON_CONTROLLER_COMMAND(BN_CLICKED, kKeepSizeId, mOutputController, EnterKeepSize)
ON_CONTROLLER_COMMAND(BN_CLICKED, kKeepFrameRateId, mOutputController, EnterKeepFrameRate)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kFrameRateId, mOutputController, EnterFrameRate)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kAspectRatioId, mOutputController, EnterAspectRatio)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kScalingId, mOutputController, EnterScaling)
ON_CONTROLLER_COMMAND(BN_CLICKED, kRegulateTimecodeId, mOutputController, EnterRegulateTimecode)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kSizesId, mOutputController, EnterSize)
END_MESSAGE_MAP()
