#pragma once
// The video half of the video writer sets: the picture's size, aspect ratio and frame rate, and
// the chain that gives them to the compressor. The video goes scaler -> pulse regulator ->
// compressor -> multiplexer, each filter present only when the settings need it; a compressor
// that refuses the format is tried again through the "RGB Converter" and the scaler. The audio
// goes as in CAudioOutputFilters, and its failure never fails the set.
//
// Subclass guide: CreateWrappers of a subclass runs this one first, then makes the compressors,
// multiplexer and writer; IsDvCompressor says whether the compressor writes DV (no scaler for
// the size, always a regulator). PrepareVideo and InsertScaler are the Windows Media set's
// hooks for a chain without a regulator.
#include <optional>

#include "mediaruntime/CAudioOutputFilters.h"
#include "mediaruntime/CPulseRegulatorWrapper.h"
#include "mediaruntime/SVideoOutputSettings.h"

class CVideoOutputFilters : public CAudioOutputFilters {
 public:
  using CAudioOutputFilters::CAudioOutputFilters;
  ~CVideoOutputFilters() override;

  // The picture the file gets, whole; an existing regulator wrapper takes its frame rate too,
  // for its next Create. The setters below change one field of it.
  void SetVideoSettings(const SVideoOutputSettings& settings);
  const SVideoOutputSettings& GetVideoSettings() const { return mVideo; }
  void SetUseInputSize(bool use) { mVideo.useInputSize = use; }
  void SetWidth(USHORT width) { mVideo.width = width; }
  void SetHeight(USHORT height) { mVideo.height = height; }
  void SetUseInputFrameRate(bool use) { mVideo.useInputFrameRate = use; }
  void SetFrameRate(double rate);
  void SetInputAspectRatio(double ratio) { mVideo.inputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mVideo.outputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mVideo.scaling = scaling; }
  void SetQuality(unsigned char quality) { mVideo.quality = quality; }
  // Regulate to a constant frame rate even when the input's is kept.
  void SetRegulateTimecode(bool regulate) { mRegulateTimecode = regulate; }

  // The picture as written: the settings' size and rate, or the input's where the settings ask
  // for it and the video pin has told them (ConnectVideo).
  USHORT GetWidth() const;
  USHORT GetHeight() const;
  double GetFrameRate() const;

  // The scaler when the size changes (not for DV) or the picture is placed at another aspect
  // ratio; the pulse regulator when the rate is fixed, regulated or DV.
  bool CreateWrappers() override;
  // The compressor's quality and rate, the chain, then the scaler and the regulator.
  bool CreateFilters() override;
  // The chain's release, then the scaler, regulator and RGB converter are deleted and the input's
  // picture is forgotten.
  void Release() override;
  // The chain's disconnection, then the regulator's, scaler's and RGB converter's inputs.
  void Disconnect() override;
  // The video through PrepareVideo into ConnectVideo, the audio (its result unused, a failure
  // leaves nothing connected), then ConnectWriter when the video reached the multiplexer.
  bool Connect(CFilterPin* videoPin, CFilterPin* audioPin) override;

  // Whether the compressor writes DV; not here.
  virtual bool IsDvCompressor() { return false; }
  // The set's size, aspect ratios and scaling onto the scaler, when there is one.
  virtual void ConfigureScaler();
  // Takes the pin's size and rate when the input's are used; then into the compressor and its
  // output into the multiplexer, or without a compressor straight into the multiplexer.
  virtual bool ConnectVideo(CFilterPin* pin);
  // The pin into the compressor: directly, through the RGB converter, then (unless a scaler
  // existed already) through a new scaler, scaler and RGB converter, RGB converter and scaler.
  virtual bool ConnectVideoCompressor(CFilterPin* pin);
  // The pin into the multiplexer's video input.
  virtual bool ConnectVideoMux(CFilterPin* pin);
  // InsertScaler, then InsertPulseRegulator; null stays null.
  virtual CFilterPin* PrepareVideo(CFilterPin* pin);
  // The filter's output when it exists and takes the pin; else the pin (the filter then stays
  // unconnected in the graph).
  virtual CFilterPin* InsertScaler(CFilterPin* pin);
  virtual CFilterPin* InsertPulseRegulator(CFilterPin* pin);

 protected:
  // The size and rate of the input's picture, as its pin gave them.
  struct SInputPicture {
    USHORT width;
    USHORT height;
    double frameRate;  // 0 when the pin gives no frame time
  };

  std::unique_ptr<CColorConverterWrapper> mVideoScaler;      // "Video Scaler"
  std::unique_ptr<CPulseRegulatorWrapper> mPulseRegulator;  // "Pulse Regulator"
  std::unique_ptr<CRgbConverter> mRgbConverter;              // "RGB Converter", made on demand
  SVideoOutputSettings mVideo;                // as the administrator asked
  std::optional<SInputPicture> mInputPicture;  // read from the video pin by ConnectVideo
  bool mRegulateTimecode = false;

 private:
  // One attempt of ConnectVideoCompressor: the pin through the filters in order (each released
  // and created again) into the compressor; a failure disconnects and releases them.
  bool ConnectThrough(CFilterPin* pin, std::initializer_list<CProcessingFilter*> filters);
  // Keeps the pin's size and rate apart from the settings; the regulator wrapper takes the rate
  // when the input's is used.
  void ReadInputPicture(CFilterPin* pin);
  CProcessingFilter* MakeRgbConverter();
  CProcessingFilter* MakeScaler();
};

// The base of the compressor set and of the Windows Media set; nothing of its own.
class CVideoPreviewOutputFilters : public CVideoOutputFilters {
 public:
  using CVideoOutputFilters::CVideoOutputFilters;
};
