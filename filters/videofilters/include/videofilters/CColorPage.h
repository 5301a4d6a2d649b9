#pragma once
// The "Color" page: the colour a filter delivers (IOutputColorFormat), chosen in combo 1024.
#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class CColorPage : public TSettingsPage<IOutputColorFormat, IID_IOutputColorFormat> {
 public:
  static constexpr int kDialogId = 103;
  static constexpr int kTitleId = 1016;
  static constexpr int kColorCombo = 1024;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return Create<CColorPage>(outer, phr); }
  explicit CColorPage(LPUNKNOWN outer) : TSettingsPage("Color", outer, kDialogId, kTitleId) {}

  // "Automatic", then each colour by name; a colour without an entry selects none.
  static std::span<const SPageChoice> Colors();
  EColorFormat EditedColor() const { return mColor; }

 protected:
  void ReadValues() override;
  void WriteValues() override;
  void ShowValues() override;
  bool OnCommand(int id, int code) override;

 private:
  EColorFormat mColor = static_cast<EColorFormat>(0);
};
