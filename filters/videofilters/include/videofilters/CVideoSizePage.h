#pragma once
// The "Video Size" page of the colour converter: the output size follows the input ("Automatic",
// radio 1027) or is given ("Manual", radio 1028) in edits 1013 (width) and 1015 (height), which
// with their labels 1012 and 1014 show only in manual mode. A typed size is taken when it is a
// number from 1 to 8192.
#include "filterbase/TSettingsPage.h"
#include "filters/VideoFilters.h"

class CVideoSizePage : public TSettingsPage<IColorConverterFilter, IID_IColorConverterFilter> {
 public:
  static constexpr int kDialogId = 105;
  static constexpr int kTitleId = 1019;
  static constexpr int kAutomaticRadio = 1027, kManualRadio = 1028;
  static constexpr int kWidthLabel = 1012, kWidthEdit = 1013, kHeightLabel = 1014, kHeightEdit = 1015;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) { return Create<CVideoSizePage>(outer, phr); }
  explicit CVideoSizePage(LPUNKNOWN outer) : TSettingsPage("Video Size", outer, kDialogId, kTitleId) {}

  USHORT EditedWidth() const { return mWidth; }
  USHORT EditedHeight() const { return mHeight; }

 protected:
  void ReadValues() override;
  void WriteValues() override;
  void ShowValues() override;
  bool OnCommand(int id, int code) override;

 private:
  bool mAutoSize = true;
  USHORT mWidth = 320;
  USHORT mHeight = 240;
};
