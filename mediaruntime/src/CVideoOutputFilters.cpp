/*
 * Builds the picture half of an output graph on top of the audio output set. CreateWrappers
 * decides from the settings whether a scaler and a pulse regulator are needed, CreateFilters
 * creates them, and Connect leads the picture through them to the compressor and the multiplexer,
 * then connects the sound and the writer. If the compressor refuses the picture, an RGB converter
 * and a scaler are tried between them. The settings therefore have to be in place before the
 * wrappers are made.
 */
#include "mediaruntime/CVideoOutputFilters.h"

CVideoOutputFilters::~CVideoOutputFilters() = default;

void CVideoOutputFilters::SetVideoSettings(const SVideoOutputSettings& settings) {
  mVideo = settings;
  SetFrameRate(settings.frameRate);
}

void CVideoOutputFilters::SetFrameRate(double rate) {
  mVideo.frameRate = rate;
  // A regulator that already exists must hear of the change, because CreateWrappers hands it the
  // rate only once.
  if (mPulseRegulator) mPulseRegulator->SetFrameRate(rate);
}

USHORT CVideoOutputFilters::GetWidth() const {
  // Until ReadInputPicture has succeeded the configured width is returned, even when the input
  // size is wanted. Height and frame rate follow the same rule.
  return mVideo.useInputSize && mInputPicture ? mInputPicture->width : mVideo.width;
}

USHORT CVideoOutputFilters::GetHeight() const {
  return mVideo.useInputSize && mInputPicture ? mInputPicture->height : mVideo.height;
}

double CVideoOutputFilters::GetFrameRate() const {
  return mVideo.useInputFrameRate && mInputPicture ? mInputPicture->frameRate : mVideo.frameRate;
}

bool CVideoOutputFilters::CreateWrappers() {
  if (!CAudioOutputFilters::CreateWrappers()) return false;
  // A width or height of 0 means no size was chosen, so 640 by 0 adds no scaler. A DV compressor
  // is not given a resized picture either, but a change of aspect ratio brings in the scaler in
  // every case.
  const bool resizes = !mVideo.useInputSize && mVideo.width != 0 && mVideo.height != 0 && !IsDvCompressor();
  if (resizes || mVideo.ChangesAspectRatio()) {
    mVideoScaler = std::make_unique<CColorConverterWrapper>(mGraph, "Video Scaler");
    ConfigureScaler();
  }
  if (!mVideo.useInputFrameRate || mRegulateTimecode || IsDvCompressor()) {
    mPulseRegulator = std::make_unique<CPulseRegulatorWrapper>(mGraph, "Pulse Regulator");
    // When the input's rate is wanted this value is provisional: ReadInputPicture replaces it once
    // the pin can be read.
    mPulseRegulator->SetFrameRate(mVideo.frameRate);
  }
  return true;
}

bool CVideoOutputFilters::CreateFilters() {
  // Quality and rate are handed over before the filters are created, because encoders such as
  // CVideoCompressorFilter apply them inside their own Create.
  if (mVideoCompressor) {
    mVideoCompressor->SetQuality(mVideo.quality);
    // A rate of 0 is none: the compressor keeps its own.
    if (mVideo.frameRate > 0) mVideoCompressor->SetFrameRate(mVideo.frameRate);
  }
  if (!CAudioOutputFilters::CreateFilters()) return false;
  if (mVideoScaler && !mVideoScaler->Create()) return false;
  return !mPulseRegulator || mPulseRegulator->Create();
}

void CVideoOutputFilters::Release() {
  CAudioOutputFilters::Release();
  mVideoScaler.reset();
  mPulseRegulator.reset();
  mRgbConverter.reset();
  // The size and rate of the last input are forgotten, so the getters fall back to the settings
  // until the next connection.
  mInputPicture.reset();
}

void CVideoOutputFilters::Disconnect() {
  CAudioOutputFilters::Disconnect();
  for (CProcessingFilter* filter :
       std::initializer_list<CProcessingFilter*>{mPulseRegulator.get(), mVideoScaler.get(), mRgbConverter.get()})
    if (filter) filter->GetInputPin()->Disconnect();
}

bool CVideoOutputFilters::Connect(CFilterPin* videoPin, CFilterPin* audioPin) {
  // Sound that cannot be connected is dropped and the picture goes on alone. A picture that cannot
  // be connected fails the whole, and the writer is then not tried.
  const bool video = ConnectVideo(PrepareVideo(videoPin));
  if (!ConnectAudio(PrepareAudio(audioPin))) DropAudio();
  return video && ConnectWriter();
}

void CVideoOutputFilters::ConfigureScaler() {
  if (!mVideoScaler) return;
  mVideoScaler->SetAutoSize(mVideo.useInputSize);
  mVideoScaler->SetWidth(mVideo.width);
  mVideoScaler->SetHeight(mVideo.height);
  mVideoScaler->SetInputAspectRatio(mVideo.inputAspectRatio);
  mVideoScaler->SetOutputAspectRatio(mVideo.outputAspectRatio);
  mVideoScaler->SetVideoScaling(mVideo.scaling);
}

bool CVideoOutputFilters::ConnectVideo(CFilterPin* pin) {
  // The pin is the one PrepareVideo returned, so with a scaler inserted the size read here is the
  // scaled one.
  if (mVideo.useInputSize || mVideo.useInputFrameRate) ReadInputPicture(pin);
  if (!pin) return false;
  // Without a compressor the picture goes straight to the multiplexer, which must then exist. With
  // a compressor, a set without a multiplexer is complete once the compressor is connected.
  if (!mVideoCompressor) return mMultiplexer && ConnectVideoMux(pin);
  if (!ConnectVideoCompressor(pin)) return false;
  return !mMultiplexer || ConnectVideoMux(mVideoCompressor->GetOutputPin());
}

// The attempts go from the least conversion to the most: direct, through RGB, through a scaler,
// then through both in either order.
bool CVideoOutputFilters::ConnectVideoCompressor(CFilterPin* pin) {
  if (pin->Connect(mVideoCompressor->GetInputPin())) return true;
  if (ConnectThrough(pin, {MakeRgbConverter()})) return true;
  // An existing scaler may already stand upstream of this pin. ConnectThrough would release it and
  // break that link, so the attempts end here.
  if (mVideoScaler) return false;
  CProcessingFilter* scaler = MakeScaler();
  CProcessingFilter* converter = MakeRgbConverter();
  return ConnectThrough(pin, {scaler}) || ConnectThrough(pin, {scaler, converter}) ||
         ConnectThrough(pin, {converter, scaler});
}

bool CVideoOutputFilters::ConnectVideoMux(CFilterPin* pin) { return pin->Connect(mMultiplexer->GetVideoInPin()); }

void CVideoOutputFilters::ReadInputPicture(CFilterPin* pin) {
  USHORT width = 0, height = 0;
  double rate = 0, aspectRatio = 0;
  // On failure the picture read earlier, if there is one, stays in force.
  if (!GetPinVideoInfo(pin, width, height, rate, aspectRatio)) return;
  mInputPicture = SInputPicture{width, height, rate};
  if (mVideo.useInputFrameRate && mPulseRegulator) mPulseRegulator->SetFrameRate(rate);
}

CFilterPin* CVideoOutputFilters::PrepareVideo(CFilterPin* pin) { return InsertPulseRegulator(InsertScaler(pin)); }

// A scaler that is missing or refuses the picture is bypassed by returning the pin unchanged.
// InsertPulseRegulator does the same, so Connect goes on without the filter.
CFilterPin* CVideoOutputFilters::InsertScaler(CFilterPin* pin) {
  if (mVideoScaler && pin && pin->Connect(mVideoScaler->GetInputPin())) return mVideoScaler->GetOutputPin();
  return pin;
}

CFilterPin* CVideoOutputFilters::InsertPulseRegulator(CFilterPin* pin) {
  if (mPulseRegulator && pin && pin->Connect(mPulseRegulator->GetInputPin())) return mPulseRegulator->GetOutputPin();
  return pin;
}

// Chains the filters in the order of the list and ends at the compressor: {scaler, converter}
// gives pin, scaler, converter, compressor. Each filter is released and created anew, so an
// attempt does not depend on an earlier one.
bool CVideoOutputFilters::ConnectThrough(CFilterPin* pin, std::initializer_list<CProcessingFilter*> filters) {
  CFilterPin* upstream = pin;
  bool connected = true;
  for (CProcessingFilter* filter : filters) {
    filter->Release();
    connected = filter->Create() && upstream->Connect(filter->GetInputPin());
    if (!connected) break;
    upstream = filter->GetOutputPin();
  }
  if (connected && upstream->Connect(mVideoCompressor->GetInputPin())) return true;
  // After a failure the whole list is taken apart, including filters not reached, which leaves the
  // pin free for the next attempt.
  for (CProcessingFilter* filter : filters) {
    filter->GetInputPin()->Disconnect();
    filter->Release();
  }
  return false;
}

// Only the wrapper is made here; ConnectThrough creates the filter itself. The set keeps ownership
// and callers get a plain pointer, valid until Release.
CProcessingFilter* CVideoOutputFilters::MakeRgbConverter() {
  if (!mRgbConverter) mRgbConverter = std::make_unique<CRgbConverter>(mGraph, "RGB Converter");
  return mRgbConverter.get();
}

CProcessingFilter* CVideoOutputFilters::MakeScaler() {
  if (!mVideoScaler) {
    mVideoScaler = std::make_unique<CColorConverterWrapper>(mGraph, "Video Scaler");
    ConfigureScaler();
  }
  return mVideoScaler.get();
}
