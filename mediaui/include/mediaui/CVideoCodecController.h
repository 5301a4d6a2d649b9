#pragma once
// Binds a video codec to its controls: the compressors the container takes, the About and
// settings buttons of the chosen one (shown only when it has those dialogs), and the quality,
// which is taken when the user lets go of the slider.
#include "mediaui/CSettingsController.h"
#include "mediadata/CVideoCodec.h"

class CButton;
class CComboBox;
class CSliderCtrl;

class CVideoCodecController : public CSettingsController {
 public:
  using CSettingsController::GetText;

  // Any control may be null; the slider's range becomes 0 to 100.
  void SetControls(CComboBox* compressors, CButton* about, CButton* settings, CSliderCtrl* quality);
  // The container whose compressors are listed (AVI at first); a new one refreshes.
  void SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }
  // Listens to the codec instead of the old one and refreshes; the same codec again does nothing.
  void SetVideoCodec(CVideoCodec* codec);
  CVideoCodec* GetVideoCodec() const { return mVideoCodec.Get(); }

  // The catalogue's video compressors that the container takes, in the catalogue's order.
  void PopulateVideoCodecCombo();
  // Selects the codec's compressor and shows the buttons of the dialogs it has.
  void ReflectVideoCodec();
  void ReflectQuality();
  // The control's value into the codec; one the codec does not take is shown back as stored.
  void EnterVideoCodec();
  void EnterQuality();
  void ShowAboutDialog();
  void ShowSettingsDialog();

  void Refresh() override;
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The compressor's name; `valid` is left as it is.
  char* GetText(bool& valid) override;

 private:
  ESplitterType mSplitterType = kSplitterAvi;
  CWatchedPointer<CVideoCodec> mVideoCodec;
  CComboBox* mCompressors = nullptr;
  CButton* mAbout = nullptr;
  CButton* mSettings = nullptr;
  CSliderCtrl* mQuality = nullptr;
};
