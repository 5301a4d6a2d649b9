#pragma once
// Binds the output picture of a CVideoOutput to a panel's controls: "Use Original Size", width
// and height or the compressor's fixed sizes, "Use Original Frame Rate", the frame rate and
// aspect ratio (chosen or typed), the scaling and "Regulate Timecode". Which size controls show
// follows the compressor chosen in the bound CVideoCodec: a DV compressor takes no size, one with
// a block size any size, one without a list of fixed sizes. Every control may be null.
#include <optional>

#include "mediadata/CVideoCodec.h"
#include "mediadata/CVideoOutput.h"
#include "mediaui/CSettingsController.h"
#include "mfc/CString.h"

class CButton;
class CComboBox;
class CEntryCombo;
class CEntryField;
class CStatic;
class CVideoCompressor;

class CVideoOutputController : public CSettingsController {
 public:
  static const char* const kScaleToFitText;
  static const char* const kLetterBoxText;
  static const char* const kPanScanText;

  CVideoOutputController() = default;

  void SetControls(CButton* keepSize, CEntryField* width, CEntryField* height, CComboBox* sizes,
                   CButton* keepFrameRate, CEntryCombo* frameRate, CEntryCombo* aspectRatio, CComboBox* scaling,
                   CButton* regulateTimecode);
  void SetStatics(CStatic* widthLabel, CStatic* heightLabel, CStatic* frameRateLabel);
  void SetVideoCodec(CVideoCodec* codec);
  void SetVideoOutput(CVideoOutput* output);
  CVideoOutput* GetVideoOutput() const { return mOutput.Get(); }

  // "23.976", "24 fps - Film", "25 fps - PAL", "29.97 fps - NTSC", else two decimals.
  static CString GetFrameRateText(double rate);
  // "4 x 3 - TV", "16 x 9 - Wide", "2.11", "2.35", else two decimals.
  static CString GetAspectRatioText(double ratio);

  void ReflectVideoCodec();
  void PopulateSizeCombo();
  void PopulateFrameRateCombo();
  void PopulateAspectRatioCombo();
  void PopulateScalingCombo();
  void ReflectKeepSize();
  void ReflectSize();
  void ReflectWidth();
  void ReflectHeight();
  void ReflectKeepFrameRate();
  void ReflectFrameRate();
  void ReflectAspectRatio();
  void ReflectScaling();
  void ReflectRegulateTimecode();

  // Controls to the model. Typed text that is no number, or a size that 16 bits cannot hold, is
  // refused at once; what the model refuses or corrects shows back as stored.
  void EnterKeepSize();
  void EnterWidth();
  void EnterHeight();
  void EnterSize();
  void EnterKeepFrameRate();
  void EnterFrameRate();
  void EnterFrameRateByEditing();
  void EnterAspectRatio();
  void EnterAspectRatioByEditing();
  void EnterScaling();
  void EnterScalingByEditing();
  void EnterRegulateTimecode();

  void Refresh() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  using CSettingsController::GetText;
  // "width x height", or empty when the input's size is kept or no output is bound.
  char* GetText(bool& ok) override;

 private:
  enum class EMode { kDv, kFreeSize, kFixedSizes };
  // The bound codec's compressor in the catalogue; null without codec, catalogue or compressor.
  CVideoCompressor* FindCompressor() const;
  std::optional<EMode> ModeOf() const;
  bool IsMode(EMode mode) const { return ModeOf() == mode; }
  void ShowMode(EMode mode);
  void EnterSide(CEntryField* entry, bool (CImageInfo::*set)(unsigned short), void (CVideoOutputController::*reflect)());
  void EnterFrameRateText(const CString& text);
  void EnterAspectRatioText(const CString& text);
  void EnterScalingText(const CString& text);

  CButton* mKeepSize = nullptr;
  CEntryField* mWidth = nullptr;
  CEntryField* mHeight = nullptr;
  CComboBox* mSizes = nullptr;
  CButton* mKeepFrameRate = nullptr;
  CEntryCombo* mFrameRate = nullptr;
  CEntryCombo* mAspectRatio = nullptr;
  CComboBox* mScaling = nullptr;
  CButton* mRegulateTimecode = nullptr;
  CStatic* mWidthLabel = nullptr;
  CStatic* mHeightLabel = nullptr;
  CStatic* mFrameRateLabel = nullptr;
  CWatchedPointer<CVideoCodec> mCodec;
  CWatchedPointer<CVideoOutput> mOutput;
};
