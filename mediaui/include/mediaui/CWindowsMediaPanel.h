#pragma once
// The Windows Media settings of an output: the format version and the profile, stepped with
// "<<" and ">>" or picked from the whole list, and the output picture where the application offers
// it (the aspect ratio converter's aspect ratio and scaling).
#include "mediaui/CVideoOutputController.h"
#include "mediaui/CWindowsMediaController.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "mfc/MessageMap.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"

class CWindowsMediaPanel : public CPanel {
 public:
  static constexpr UINT kVersionsId = 11089, kProfilesId = 11091, kProfileId = 11118;
  static constexpr UINT kSelectId = 11119, kPreviousId = 11120, kNextId = 11105;
  static constexpr UINT kKeepSizeId = 11069, kWidthId = 1036, kHeightId = 1037, kKeepFrameRateId = 11072;
  static constexpr UINT kFrameRateId = 11073, kAspectRatioId = 11085, kScalingId = 11074, kRegulateTimecodeId = 11082;
  static constexpr UINT kWidthLabelId = 11014, kHeightLabelId = 11016, kFrameRateLabelId = 1038;
  static constexpr UINT kAspectRatioLabelId = 11156, kScalingLabelId = 11075;
  static constexpr int kProfileListWidth = 320;  // pixels, so that long names show whole

  // The template by the application (GetWindowsMediaPanelTemplate); `audio`: sound-only profiles.
  CWindowsMediaPanel(ULONG applicationId, bool audio, CWnd* parent = nullptr);

  void SetVideoOutput(CVideoOutput* output) { mOutputController.SetVideoOutput(output); }
  void SetWmCodec(CWmCodec* codec) { mController.SetWmCodec(codec); }
  // The profile's name.
  CString GetDetailedText(bool& ok) override { return mController.GetText(ok); }

  CWindowsMediaController& GetController() { return mController; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

 private:
  CVideoOutputController mOutputController;
  CWindowsMediaController mController;
  CStatic mScalingLabel, mAspectRatioLabel, mProfile;
  CTooltipButton mNext, mPrevious, mSelect;
  CStatic mFrameRateLabel, mHeightLabel, mWidthLabel;
  CTooltipButton mRegulateTimecode;
  CEntryCombo mScaling, mAspectRatio, mFrameRate;
  CTooltipButton mKeepFrameRate;
  CEntryField mHeight, mWidth;
  CTooltipButton mKeepSize;
  CComboBox mProfiles, mVersions;
};
