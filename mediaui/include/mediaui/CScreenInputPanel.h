#pragma once
// What the screen recorder captures: the mode, the region (typed or dragged on the frozen
// screen), the window (picked by dragging the picker onto it), the cursor and the sound.
#include "mediaui/CScreenCaptureController.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "mfc/MessageMap.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"
#include "uikit/CWindowPicker.h"

class CScreenInputPanel : public CPanel {
 public:
  static constexpr UINT kModesId = 11019, kXId = 11021, kYId = 11022, kWidthId = 1036, kHeightId = 1037;
  static constexpr UINT kRegionId = 11030, kPickerId = 11064, kTitleId = 11031, kCursorId = 11025, kAudioId = 11040;
  static constexpr UINT kXLabelId = 11020, kYLabelId = 11062, kWidthLabelId = 11014, kHeightLabelId = 11016;

  explicit CScreenInputPanel(CWnd* parent = nullptr);

  void SetScreenInput(CScreenInput* input) { mController.SetScreenCapture(input); }
  CString GetDetailedText(bool& ok) override { return mController.GetText(ok); }
  void Enable() { mController.Enable(); }
  void Disable() { mController.Disable(); }

  CScreenCaptureController& GetController() { return mController; }
  CWindowPicker& GetPicker() { return mPicker; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  // The region: dragged on the frozen screen; the window: the picker's drag begins.
  void OnButtonPick();
  DECLARE_MESSAGE_MAP()

 private:
  CScreenCaptureController mController;
  CTooltipButton mAudio, mCursor;
  CStatic mTitle, mHeightLabel, mWidthLabel, mYLabel, mXLabel;
  CWindowPicker mPicker;
  CComboBox mModes;
  CTooltipButton mRegion;
  CEntryField mHeight, mWidth, mX, mY;
};
