#pragma once
// Binds an audio codec to its controls as a cascade: the compressors the container takes, then
// the sample rates the chosen compressor offers, then stereo or mono at that rate, then the sample
// sizes, then the bitrates. Each list is built from the values above it, so a change shows again
// from its own control downwards.
#include "mediadata/CAudioCodec.h"
#include "mediaui/CSettingsController.h"

class CAudioCompressor;
class CButton;
class CComboBox;
class CStatic;
class CWnd;

class CAudioCodecController : public CSettingsController {
 public:
  using CSettingsController::GetText;

  static constexpr const char* k8khzText = "8 khz - Poor";
  static constexpr const char* k11khzText = "11.025 khz - Low";
  static constexpr const char* k12khzText = "12 khz";
  static constexpr const char* k16khzText = "16 khz";
  static constexpr const char* k22khzText = "22.05 khz - Medium";
  static constexpr const char* k24khzText = "24 khz";
  static constexpr const char* k32khzText = "32 khz";
  static constexpr const char* k44khzText = "44.1 khz - CD Quality";
  static constexpr const char* k48khzText = "48 khz - DVD Quality";
  static constexpr const char* k8bitText = "8 bits - Low";
  static constexpr const char* k16bitText = "16 bits - Normal";

  // The text of one of the eight rates a list offers; empty for any other (12000 included).
  static CString GetSampleRateText(ULONG rate);
  // "Mono", "Stereo", or empty for another count.
  static CString GetChannelText(USHORT channels);
  // Kilobits per second with one decimal: "128.0 kb/sec".
  static CString GetBitrateText(ULONG bitrate);

  // Any control may be null.
  void SetControls(CComboBox* compressors, CComboBox* rates, CComboBox* bits, CButton* stereo, CButton* mono,
                   CComboBox* bitrates);
  void SetStatics(CStatic* bitsLabel, CStatic* bitrateLabel);
  // The container whose compressors are listed (none at first); a new one fills and shows all.
  void SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }
  // Listens to the codec instead of the old one and refreshes; the same codec again does nothing.
  void SetAudioCodec(CAudioCodec* codec);
  CAudioCodec* GetAudioCodec() const { return mAudioCodec.Get(); }
  // The catalogue's compressor the codec names; null without catalogue, codec or compressor.
  CAudioCompressor* GetCompressor() const;

  void PopulateAudioCodecCombo();
  void PopulateSampleRateCombo();
  // Enables the radios of the channel counts the compressor offers at the codec's rate.
  void PopulateChannelCount();
  void PopulateBitsPerSampleCombo();
  void PopulateBitrateCombo();
  // Each shows its value, then fills and shows the next one down.
  void ReflectAudioCodec();
  void ReflectSampleRate();
  void ReflectChannelCount();
  void ReflectBitsPerSample();
  void ReflectBitrate();
  // The control's value into the codec; one the codec does not take is shown back as stored.
  void EnterAudioCodec();
  void EnterSampleRate();
  void EnterStereo();
  void EnterMono();
  void EnterBitsPerSample();
  void EnterBitrate();

  // Without a codec the controls are disabled.
  void Refresh() override;
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The rate's text, a blank and the channels' text; `valid` is left as it is.
  char* GetText(bool& valid) override;

 private:
  void EnterChannelCount(USHORT channels);
  // The six controls a user works.
  void EnableSix(bool enable);
  // Shows or hides a list with its label; shown when it has entries.
  static bool ShowWhenFilled(CComboBox* list, CStatic* label);

  ESplitterType mSplitterType = kSplitterAuto;
  CWatchedPointer<CAudioCodec> mAudioCodec;
  CComboBox* mCompressors = nullptr;
  CComboBox* mRates = nullptr;
  CComboBox* mBits = nullptr;
  CButton* mStereo = nullptr;
  CButton* mMono = nullptr;
  CComboBox* mBitrates = nullptr;
  CStatic* mBitsLabel = nullptr;
  CStatic* mBitrateLabel = nullptr;
};
