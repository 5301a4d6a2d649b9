#pragma once
// The audio settings of an output: the compressor, sample rate, stereo or mono, sample size and
// bitrate, each list offering what the compressor supports for the values above it. The panel's
// monitor keeps the codec's values ones the compressor and the container take.
#include "mediaui/CAudioCodecController.h"
#include "mediaui/CAudioCodecMonitor.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"
#include "mfc/MessageMap.h"
#include "uikit/CPanel.h"

class CAudioCodecPanel : public CPanel {
 public:
  static constexpr UINT kCompressorsId = 11009, kRatesId = 11005, kBitsId = 1014, kBitratesId = 11003;
  static constexpr UINT kStereoId = 11007, kMonoId = 11008, kKeepOriginalId = 11068;
  static constexpr UINT kCompressorLabelId = 11006, kBitsLabelId = 1023, kBitrateLabelId = 11002;

  // The template by the application (GetAudioCodecPanelTemplate).
  explicit CAudioCodecPanel(ULONG applicationId, CWnd* parent = nullptr);

  // The controller's codec first, then the monitor's, which therefore hears a change first.
  void SetAudioCodec(CAudioCodec* codec);
  // The monitor corrects the codec for the container before the controller lists its choices.
  void SetSplitterType(ESplitterType type);
  CString GetDetailedText(bool& ok) override;

  CAudioCodecController& GetController() { return mController; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

 private:
  CAudioCodecController mController;
  CAudioCodecMonitor mMonitor;
  CStatic mBitrateLabel, mCompressorLabel, mBitsLabel;
  CComboBox mBitrates, mBits;
  CButton mMono, mStereo;
  CComboBox mRates;
  CButton mKeepOriginal;  // hidden; a click does nothing
  CComboBox mCompressors;
};
