#pragma once
// The settings of a slide show beside its picture list: the selected slide's picture at its
// aspect ratio with the ratio to choose or type, and the slide duration, manual or automatic.
#include "mediaui/CSlideInfoController.h"
#include "mediaui/CSlideShowController.h"
#include "mfc/MessageMap.h"
#include "uikit/CBitmapWindow.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"

class CSlideInfoPanel : public CPanel {
 public:
  static constexpr UINT kPictureId = 11111, kAspectRatioId = 11085, kDurationGroupId = 11112;
  static constexpr UINT kManualId = 11114, kAutomaticId = 11115, kDurationId = 11113;

  explicit CSlideInfoPanel(CWnd* parent = nullptr);
  // The controllers let go of the controls before the controls go.
  ~CSlideInfoPanel() override;

  void SetSlideInfo(CSlideInfo* slide) { mSlideInfoController.SetSlideInfo(slide); }
  void SetSlideShow(CSlideShow* show) { mSlideShowController.SetSlideShow(show); }
  CString GetDetailedText(bool& ok) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

 private:
  CSlideInfoController mSlideInfoController;
  CSlideShowController mSlideShowController;
  CTooltipButton mAutomatic;
  CTooltipButton mManual;
  CEntryCombo mDuration;
  CEntryCombo mAspectRatio;
  CBitmapWindow mPicture;
};

// A slide duration field alone, with no behaviour of its own.
class CSlideShowPanel : public CPanel {
 public:
  explicit CSlideShowPanel(CWnd* parent = nullptr);
};
