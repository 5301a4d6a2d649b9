/*
 * Edits the two settings of an IVideoEffectFilter through members held in the page, which start at
 * no effect and mid-range sensitivity.
 */
#pragma once
// The "Video Effect" page: the effect (combo 1026) and the sensitivity (1 to 10, combo 1021).
#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class CVideoEffectPage : public TSettingsPage<IVideoEffectFilter, IID_IVideoEffectFilter> {
 public:
  static constexpr int kDialogId = 104;
  static constexpr int kTitleId = 1018;
  static constexpr int kEffectCombo = 1026;
  // Control ids need to be unique only within their own dialog: the motion detection page's dialog
  // 102 uses 1021 too.
  static constexpr int kSensitivityCombo = 1021;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return Create<CVideoEffectPage>(outer, phr); }
  explicit CVideoEffectPage(LPUNKNOWN outer) : TSettingsPage("Video Effect", outer, kDialogId, kTitleId) {}

  static std::span<const SPageChoice> Effects();

 protected:
  void ReadValues() override;
  void WriteValues() override;
  void ShowValues() override;
  bool OnCommand(int id, int code) override;

 private:
  int mEffect = 0;
  BYTE mSensitivity = 5;
};
