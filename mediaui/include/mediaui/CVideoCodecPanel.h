#pragma once
// The video settings of an output: the compressor with its About and settings dialogs and its
// quality, and the output picture (size, frame rate, aspect ratio, scaling, timecode regulation).
// Which output controls a panel binds depends on the application that makes it.
#include "mediadata/CModelMonitor.h"
#include "mediaui/CVideoCodecController.h"
#include "mediaui/CVideoOutputController.h"
#include "mfc/CComboBox.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CStatic.h"
#include "mfc/MessageMap.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"

class CVideoCodecPanel : public CPanel, public CListener {
 public:
  static constexpr UINT kCompressorsId = 11033, kAboutId = 11034, kSettingsId = 11035, kQualityId = 11037;
  static constexpr UINT kKeepSizeId = 11069, kWidthId = 1036, kHeightId = 1037, kSizesId = 11133;
  static constexpr UINT kKeepFrameRateId = 11072, kFrameRateId = 11073, kAspectRatioId = 11085;
  static constexpr UINT kScalingId = 11074, kRegulateTimecodeId = 11082;
  static constexpr UINT kWidthLabelId = 11014, kHeightLabelId = 11016, kFrameRateLabelId = 1038;
  static constexpr UINT kAspectRatioLabelId = 1008, kScalingLabelId = 11075;

  // The template by the application (GetVideoCodecPanelTemplate), which also chooses the output
  // controls the panel binds.
  explicit CVideoCodecPanel(ULONG applicationId, CWnd* parent = nullptr);

  // To both controllers.
  void SetVideoCodec(CVideoCodec* codec);
  void SetVideoOutput(CVideoOutput* output);
  // The compressor's name, a blank and the output's size.
  CString GetDetailedText(bool& ok) override;
  // Whether the codec's compressor makes DV.
  bool IsDv() const;

  CVideoCodecController& GetCodecController() { return mCodecController; }
  CVideoOutputController& GetOutputController() { return mOutputController; }

  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // A key's step of the quality slider ends with TB_ENDTRACK and takes the quality too; the
  // pointer's drag is taken when it lets go (NM_RELEASEDCAPTURE).
  void OnHScroll(UINT code, UINT position, CWnd* control);
  DECLARE_MESSAGE_MAP()

 private:
  // Which output controls the application binds.
  enum class EOutputControls { kNone, kFrameRate, kPicture, kAll };
  EOutputControls OutputControls() const;
  void BindOutputControls();

  CWatchedPointer<CVideoCodec> mVideoCodec;
  CVideoOutputController mOutputController;
  CVideoCodecController mCodecController;
  ULONG mApplicationId;
  CComboBox mSizes;
  CStatic mScalingLabel, mAspectRatioLabel, mFrameRateLabel, mHeightLabel, mWidthLabel;
  CSliderCtrl mQuality;
  CTooltipButton mRegulateTimecode;
  CComboBox mScaling;
  CEntryCombo mAspectRatio, mFrameRate;
  CTooltipButton mKeepFrameRate;
  CEntryField mHeight, mWidth;
  CTooltipButton mKeepSize, mSettings, mAbout;
  CComboBox mCompressors;
};
