/*
 * Connects video and optional audio to one ASF writer. Video goes in directly, or through a scaler
 * when the aspect ratio changes; a refused direct connection gets a second try through the scaler.
 * Connect reports the video's result alone, since refused audio is dropped instead of failing the
 * set.
 */
#include "mediaruntime/CWmvOutputFilters.h"

bool CWmvOutputFilters::CreateWrappers() {
  if (!CBufferedOutputFilters::CreateWrappers()) return false;
  auto writer = std::make_unique<CWmAsfWriter>(mGraph, "WMV Writer");
  writer->SetWantVideo(true);
  writer->SetWantAudio(mHasAudio);
  writer->SetProfileName(mProfile);
  // A second, non-owning pointer to the writer, taken before the move empties the local one;
  // mFileWriter keeps the object alive.
  mAsfWriter = writer.get();
  mFileWriter = std::move(writer);
  return true;
}

bool CWmvOutputFilters::Connect(CFilterPin* videoPin, CFilterPin* audioPin) {
  if (!mAsfWriter) return false;
  CFilterPin* writerVideo = mAsfWriter->GetVideoInPin();
  CFilterPin* pin = PrepareVideo(videoPin);
  bool video = pin && pin->Connect(writerVideo);
  // An unchanged pin means that nothing was put in between yet. ScaleToProfile also hands its
  // argument back on failure, hence the scaled != pin test.
  if (!video && pin && pin == videoPin) {
    CFilterPin* scaled = ScaleToProfile(pin);
    video = scaled != pin && scaled->Connect(writerVideo);
  }
  if (audioPin) {
    CFilterPin* writerAudio = mAsfWriter->GetAudioInPin();
    if (!audioPin->Connect(writerAudio) && !PrepareAudio(audioPin)->Connect(writerAudio)) DropAudio();
  }
  return video;
}

bool CWmvOutputFilters::GetPosition(double& seconds) { return mAsfWriter && mAsfWriter->GetPosition(seconds); }

CFilterPin* CWmvOutputFilters::PrepareVideo(CFilterPin* pin) { return InsertScaler(pin); }

CFilterPin* CWmvOutputFilters::InsertScaler(CFilterPin* pin) {
  return pin && mVideo.ChangesAspectRatio() ? ScaleToProfile(pin) : pin;
}

CFilterPin* CWmvOutputFilters::ScaleToProfile(CFilterPin* pin) {
  // The writer's video input offers the profile's frame first.
  USHORT width = 0, height = 0;
  double rate = 0, aspectRatio = 0;
  if (!mAsfWriter || !GetPinVideoInfo(mAsfWriter->GetVideoInPin(), width, height, rate, aspectRatio)) return pin;
  mVideoScaler = std::make_unique<CColorConverterWrapper>(mGraph, "Video Scaler");
  mVideoScaler->SetAutoSize(false);
  mVideoScaler->SetWidth(width);
  mVideoScaler->SetHeight(height);
  mVideoScaler->SetInputAspectRatio(mVideo.inputAspectRatio);
  mVideoScaler->SetOutputAspectRatio(mVideo.outputAspectRatio);
  mVideoScaler->SetVideoScaling(mVideo.scaling);
  if (mVideoScaler->Create() && pin->Connect(mVideoScaler->GetInputPin())) return mVideoScaler->GetOutputPin();
  return pin;
}
