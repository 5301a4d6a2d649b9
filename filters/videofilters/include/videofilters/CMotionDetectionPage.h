#pragma once
// The "Motion Detection" page: the motion detector's sensitivity (1 to 10, combo 1021) and how
// long a motion is kept (1, 2 or 3 seconds, combo 1023).
#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class CMotionDetectionPage : public TSettingsPage<IMotionDetectorFilter, IID_IMotionDetectorFilter> {
 public:
  static constexpr int kDialogId = 102;
  static constexpr int kTitleId = 1017;
  static constexpr int kSensitivityCombo = 1021;
  static constexpr int kDurationCombo = 1023;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return Create<CMotionDetectionPage>(outer, phr); }
  explicit CMotionDetectionPage(LPUNKNOWN outer)
      : TSettingsPage("Motion Detection", outer, kDialogId, kTitleId) {}

  // The entry a duration shows as: the first below 1.5 s, the second below 2.5 s, else the third.
  static int DurationIndex(double seconds);

 protected:
  void ReadValues() override;
  void WriteValues() override;
  void ShowValues() override;
  bool OnCommand(int id, int code) override;

 private:
  BYTE mSensitivity = 5;
  double mDuration = 1.0;
};
