#pragma once
// One row of an input's aspect ratio (with "Reset" to the probed one), the output's aspect ratio
// and the scaling.
#include "mediadata/CVideoOutput.h"
#include "mediaui/CVideoInfoController.h"
#include "mediaui/CVideoOutputController.h"
#include "mfc/CComboBox.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"

class CAspectRatioPanel : public CPanel {
 public:
  static constexpr UINT kInputAspectRatioId = 11100, kOutputAspectRatioId = 11101, kScalingId = 11074;
  static constexpr UINT kResetId = 11108;

  explicit CAspectRatioPanel(CWnd* parent = nullptr);

  void SetVideoInput(CVideoInfo* info) { mInput.SetVideoInfo(info); }
  void SetVideoOutput(CVideoOutput* output) { mOutput.SetVideoOutput(output); }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnEditChange() {}
  DECLARE_MESSAGE_MAP()

 private:
  // The controls outlive the controllers, which show their objects' values until they go.
  CTooltipButton mReset;
  CComboBox mScaling;
  CEntryCombo mOutputAspectRatio;
  CEntryCombo mInputAspectRatio;
  CVideoInfoController mInput;
  CVideoOutputController mOutput;
};
