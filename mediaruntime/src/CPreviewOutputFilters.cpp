/*
 * Playback output that can show the video at a chosen size by putting a scaler before the
 * renderer. Audio takes the same path as in plain playback.
 */
#include "mediaruntime/CPreviewOutputFilters.h"

bool CPreviewOutputFilters::Connect(CFilterPin* videoPin, CFilterPin* audioPin) {
  // A zero in either dimension means no size was chosen, so the base connects the video.
  if (mWidth == 0 || mHeight == 0) return CPlaybackOutputFilters::Connect(videoPin, audioPin);
  const bool video = videoPin && ConnectScaled(videoPin);
  const bool audio = ConnectAudioRenderer(audioPin);
  return video || audio;
}

bool CPreviewOutputFilters::ConnectScaled(CFilterPin* videoPin) {
  CFilterPin* renderer = GetVideoRendererInPin();
  if (!renderer) return false;
  if (!mVideoScaler) mVideoScaler = std::make_unique<CColorConverterWrapper>(mGraph, "Video Scaler");
  mVideoScaler->SetWidth(mWidth);
  mVideoScaler->SetHeight(mHeight);
  mVideoScaler->SetInputAspectRatio(mInputAspectRatio);
  mVideoScaler->SetOutputAspectRatio(mOutputAspectRatio);
  mVideoScaler->SetVideoScaling(mScaling);
  mVideoScaler->SetAutoSize(true);
  if (!mVideoScaler->Create()) {
    // A scaler that could not be created is dropped, so the next attempt starts with a new one.
    mVideoScaler.reset();
    return false;
  }
  if (!videoPin->Connect(mVideoScaler->GetInputPin())) return false;
  // The size reaches the scaler once it knows its input.
  mVideoScaler->Update();
  // The renderer is joined last, when the scaler already has its input and size.
  return mVideoScaler->GetOutputPin()->Connect(renderer);
}
