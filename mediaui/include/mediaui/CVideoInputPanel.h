#pragma once
// The probed picture of an input: width, height, frame rate, and its aspect ratio, which the user
// may correct or reset to the probed one.
#include "mediaui/CVideoInfoController.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CPanel.h"

class CVideoInputPanel : public CPanel {
 public:
  static constexpr UINT kWidthId = 11079, kHeightId = 11080, kFrameRateId = 11081, kAspectRatioId = 1009;
  static constexpr UINT kResetId = 11076;

  explicit CVideoInputPanel(CWnd* parent = nullptr);

  void SetVideoInfo(CVideoInfo* info) { mController.SetVideoInfo(info); }
  CVideoInfoController& GetController() { return mController; }
  CString GetDetailedText(bool& ok) override { return mController.GetText(ok); }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

 private:
  CVideoInfoController mController;
  CEntryCombo mAspectRatio;
  CStatic mFrameRate;
  CStatic mHeight;
  CStatic mWidth;
};
