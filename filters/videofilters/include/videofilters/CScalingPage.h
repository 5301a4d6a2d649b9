#pragma once
// The "Scaling" page of the colour converter: whether the input aspect ratio comes from the
// stream (check 1029) and otherwise which (static 1022, combo 1023, edit 1024); whether the
// output keeps the input's ratio (check 1030) and otherwise which (static 1017, combo 1018,
// edit 1019); and the scaling mode (combo 1020). A ticked box hides its group; a ratio without
// an entry of its own shows "Other..." and the edit box with its value.
#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class CScalingPage : public TSettingsPage<IColorConverterFilter, IID_IColorConverterFilter> {
 public:
  static constexpr int kDialogId = 101;
  static constexpr int kTitleId = 1015;
  static constexpr int kUseStreamCheck = 1029;
  static constexpr int kInputLabel = 1022, kInputCombo = 1023, kInputEdit = 1024;
  static constexpr int kUseInputCheck = 1030;
  static constexpr int kOutputLabel = 1017, kOutputCombo = 1018, kOutputEdit = 1019;
  static constexpr int kScalingCombo = 1020;
  static constexpr int kOtherEntry = 5;  // "Other..."

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return Create<CScalingPage>(outer, phr); }
  explicit CScalingPage(LPUNKNOWN outer) : TSettingsPage("Scaling", outer, kDialogId, kTitleId) {}

  static std::span<const SPageChoice> AspectRatios();

 protected:
  void ReadValues() override;
  void WriteValues() override;
  void ShowValues() override;
  bool OnCommand(int id, int code) override;

 private:
  // One of the two ratio groups: its controls, its flag and its ratio.
  struct SGroup {
    int check, label, combo, edit;
    bool CScalingPage::*flag;
    double CScalingPage::*ratio;
  };
  static const SGroup kGroups[2];

  void ShowGroup(const SGroup& group);
  bool OnGroupCommand(const SGroup& group, int id, int code);

  bool mUseStreamAspectRatio = true;
  bool mUseInputAspectRatio = true;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  TVideoScaling mScaling = kScaleToFit;
};
