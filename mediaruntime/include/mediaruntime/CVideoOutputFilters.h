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
#include "enginebase/TVideoScaling.h"
#include "mediaruntime/CAudioOutputFilters.h"
#include "mediaruntime/CPulseRegulatorWrapper.h"

class CVideoOutputFilters : public CAudioOutputFilters {
 public:
  using CAudioOutputFilters::CAudioOutputFilters;
  ~CVideoOutputFilters() override;

  // The input's size instead of the width and height.
  void SetUseInputSize(bool use) { mUseInputSize = use; }
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  // The input's frame rate instead of the frame rate.
  void SetUseInputFrameRate(bool use) { mUseInputFrameRate = use; }
  // Frames per second; 0 leaves the regulator its own (the upstream's, else 30). An existing
  // regulator wrapper takes it too, for its next Create.
  void SetFrameRate(double rate);
  // Width / height of the input picture and of the output frame.
  void SetInputAspectRatio(double ratio) { mInputAspectRatio = ratio; }
  void SetOutputAspectRatio(double ratio) { mOutputAspectRatio = ratio; }
  void SetScaling(TVideoScaling scaling) { mScaling = scaling; }
  // 0 to 100, for the compressor.
  void SetQuality(unsigned char quality) { mQuality = quality; }
  // Regulate to a constant frame rate even when the input's is kept.
  void SetRegulateTimecode(bool regulate) { mRegulateTimecode = regulate; }

  USHORT GetWidth() const { return mWidth; }
  USHORT GetHeight() const { return mHeight; }
  double GetFrameRate() const { return mFrameRate; }

  // The scaler when the size changes (not for DV) or the picture is placed at another aspect
  // ratio; the pulse regulator when the rate is fixed, regulated or DV.
  bool CreateWrappers() override;
  // The compressor's quality and rate, the chain, then the scaler and the regulator.
  bool CreateFilters() override;
  // The chain's release, then the scaler, regulator and RGB converter are deleted.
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
  // Whether the picture is placed at another aspect ratio than it has.
  bool ChangesAspectRatio() const { return mScaling != kScaleToFit && mInputAspectRatio != mOutputAspectRatio; }

  std::unique_ptr<CColorConverterWrapper> mVideoScaler;      // "Video Scaler"
  std::unique_ptr<CPulseRegulatorWrapper> mPulseRegulator;  // "Pulse Regulator"
  std::unique_ptr<CRgbConverter> mRgbConverter;              // "RGB Converter", made on demand
  bool mUseInputSize = false;
  USHORT mWidth = 0;
  USHORT mHeight = 0;
  bool mUseInputFrameRate = false;
  double mFrameRate = 0;
  double mInputAspectRatio = 4.0 / 3.0;
  double mOutputAspectRatio = 4.0 / 3.0;
  TVideoScaling mScaling = kLetterBox;
  unsigned char mQuality = 50;
  bool mRegulateTimecode = false;

 private:
  // One attempt of ConnectVideoCompressor: the pin through the filters in order (each released
  // and created again) into the compressor; a failure disconnects and releases them.
  bool ConnectThrough(CFilterPin* pin, std::initializer_list<CProcessingFilter*> filters);
  CProcessingFilter* MakeRgbConverter();
  CProcessingFilter* MakeScaler();
};

// The base of the compressor set and of the Windows Media set; nothing of its own.
class CVideoPreviewOutputFilters : public CVideoOutputFilters {
 public:
  using CVideoOutputFilters::CVideoOutputFilters;
};
