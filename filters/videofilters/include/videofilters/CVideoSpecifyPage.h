#pragma once
// The "Video Specify" page of the video scaler: the input rectangle (edits 1030-1033: x, y,
// width, height), the output rectangle (1034-1037) and the target frame size (1038, 1039).
// Apply sets the target first, since a target change resets the output rectangle. A typed value
// is taken when it is a number from 0 (positions) or 1 (sizes) to 8192.
#include <array>

#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class CVideoSpecifyPage : public TSettingsPage<IVideoScalerFilter, IID_IVideoScalerFilter> {
 public:
  static constexpr int kDialogId = 106;
  static constexpr int kTitleId = 1020;
  static constexpr int kFirstEdit = 1030;  // input x
  enum EValue { kInputX, kInputY, kInputWidth, kInputHeight, kOutputX, kOutputY, kOutputWidth, kOutputHeight,
                kTargetWidth, kTargetHeight, kValueCount };

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return Create<CVideoSpecifyPage>(outer, phr); }
  explicit CVideoSpecifyPage(LPUNKNOWN outer) : TSettingsPage("Video Specify", outer, kDialogId, kTitleId) {}

  USHORT Edited(EValue value) const { return mValues[value]; }

 protected:
  void ReadValues() override;
  void WriteValues() override;
  void ShowValues() override;
  bool OnCommand(int id, int code) override;

 private:
  std::array<USHORT, kValueCount> mValues{0, 0, 320, 240, 0, 0, 320, 240, 320, 240};
};
