/*
 * Hosts the Windows Media settings and splits them between two controllers: mController for
 * version and profile, mOutputController for the picture and timecode. The base class creates the
 * window from a template chosen by application, DoDataExchange binds the controls, and
 * OnInitDialog hands them to the controllers before refreshing both. After that the message map
 * routes each listed notification straight to a controller method.
 */
#include "mediaui/CWindowsMediaPanel.h"

#include "enginebase/StApplicationId.h"
#include "mediaui/ControllerMessageMap.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"
#include "uikit/UApplicationUtils.h"
#include "uikit/UWindowsUtils.h"

// The application id picks the layout, and audio makes mController list profiles without video.
CWindowsMediaPanel::CWindowsMediaPanel(ULONG applicationId, bool audio, CWnd* parent)
    : CPanel(GetWindowsMediaPanelTemplate(applicationId), parent), mController(audio) {}

// Binds the controls the template hides too, so both layouts need to contain all of these ids.
void CWindowsMediaPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kScalingLabelId, mScalingLabel);
  DDX_Control(exchange, kAspectRatioLabelId, mAspectRatioLabel);
  DDX_Control(exchange, kProfileId, mProfile);
  DDX_Control(exchange, kNextId, mNext);
  DDX_Control(exchange, kPreviousId, mPrevious);
  DDX_Control(exchange, kSelectId, mSelect);
  DDX_Control(exchange, kFrameRateLabelId, mFrameRateLabel);
  DDX_Control(exchange, kHeightLabelId, mHeightLabel);
  DDX_Control(exchange, kWidthLabelId, mWidthLabel);
  DDX_Control(exchange, kRegulateTimecodeId, mRegulateTimecode);
  DDX_Control(exchange, kScalingId, mScaling);
  DDX_Control(exchange, kAspectRatioId, mAspectRatio);
  DDX_Control(exchange, kFrameRateId, mFrameRate);
  DDX_Control(exchange, kKeepFrameRateId, mKeepFrameRate);
  DDX_Control(exchange, kHeightId, mHeight);
  DDX_Control(exchange, kWidthId, mWidth);
  DDX_Control(exchange, kKeepSizeId, mKeepSize);
  DDX_Control(exchange, kProfilesId, mProfiles);
  DDX_Control(exchange, kVersionsId, mVersions);
}

BOOL CWindowsMediaPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // Widens just the dropped list, so that long profile names can be read while the closed control
  // keeps its width.
  mProfiles.SetDroppedWidth(kProfileListWidth);
  mController.SetControls(&mVersions, &mProfiles);
  mController.SetProfileControls(&mProfile, &mSelect, &mPrevious, &mNext);
  // An id of zero skips this block: the picture controls then keep the visibility the template
  // gave them, and mOutputController receives no controls here.
  if (const ULONG running = StApplicationId::Id()) {
    // Only the aspect ratio converter offers the picture of a Windows Media output.
    const bool aspect = running == kAspectConverterApplicationId;
    // The two combos are passed in the places for aspect ratio and scaling; the null arguments
    // stand for controls this panel does not hand over.
    if (aspect)
      mOutputController.SetControls(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &mAspectRatio, &mScaling,
                                    nullptr);
    // The labels are switched together with their combos, so no caption is left beside an empty
    // place.
    for (CWnd* control : std::initializer_list<CWnd*>{&mAspectRatio, &mScaling, &mAspectRatioLabel, &mScalingLabel})
      UWindowsUtils::ShowWindow(control, aspect);
  }
  mNext.SetTooltipText("Select the next profile");
  mPrevious.SetTooltipText("Select the previous profile");
  mSelect.SetTooltipText("Select profile from the complete list");
  mRegulateTimecode.SetTooltipText(
      "Check this to validate video timecode. High recommended if you are converting from WMV to AVI");
  mKeepFrameRate.SetTooltipText("Use the same frame rate as the input video");
  mKeepSize.SetTooltipText("Use the same size as the input video");
  // Has to follow the SetControls calls above, since Refresh fills the controls the controllers
  // were given.
  mController.Refresh();
  mOutputController.Refresh();
  return TRUE;
}

// The frame rate and aspect ratio combos have two entries each, because picking from the list
// sends CBN_SELCHANGE while typing in the edit field sends CBN_EDITCHANGE. Scaling is handled by
// selection alone.
BEGIN_MESSAGE_MAP(CWindowsMediaPanel, CPanel)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kVersionsId, mController, EnterVersion)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kProfilesId, mController, EnterProfile)
ON_CONTROLLER_COMMAND(BN_CLICKED, kKeepSizeId, mOutputController, EnterKeepSize)
ON_CONTROLLER_COMMAND(BN_CLICKED, kKeepFrameRateId, mOutputController, EnterKeepFrameRate)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kFrameRateId, mOutputController, EnterFrameRate)
ON_CONTROLLER_COMMAND(CBN_EDITCHANGE, kFrameRateId, mOutputController, EnterFrameRateByEditing)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kAspectRatioId, mOutputController, EnterAspectRatio)
ON_CONTROLLER_COMMAND(CBN_EDITCHANGE, kAspectRatioId, mOutputController, EnterAspectRatioByEditing)
ON_CONTROLLER_COMMAND(CBN_SELCHANGE, kScalingId, mOutputController, EnterScaling)
ON_CONTROLLER_COMMAND(BN_CLICKED, kRegulateTimecodeId, mOutputController, EnterRegulateTimecode)
ON_CONTROLLER_COMMAND(BN_CLICKED, kSelectId, mController, PromptProfile)
ON_CONTROLLER_COMMAND(BN_CLICKED, kPreviousId, mController, PreviousProfile)
ON_CONTROLLER_COMMAND(BN_CLICKED, kNextId, mController, NextProfile)
END_MESSAGE_MAP()
