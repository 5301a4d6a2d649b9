/*
 * Plays video and audio through a default video renderer and a DirectSound renderer. Creation and
 * connection both succeed when at least one of the two streams works, so a file without sound or a
 * machine without a sound device can still play.
 */
#include "mediaruntime/CPlaybackOutputFilters.h"

#include "OutputChains.h"

CPlaybackOutputFilters::~CPlaybackOutputFilters() { CPlaybackOutputFilters::Release(); }

bool CPlaybackOutputFilters::CreateWrappers() {
  mVideoRenderer = std::make_unique<CDefaultVideoRenderer>(mGraph, "Video");
  mAudioRenderer = std::make_unique<CDirectSoundRenderer>(mGraph, "Audio");
  return true;
}

bool CPlaybackOutputFilters::CreateFilters() {
  // Evaluated apart from the audio, so a failure here does not keep the audio renderer from being
  // created.
  const bool video = mVideoRenderer && mVideoRenderer->Create();
  const bool audio = mAudioRenderer && mAudioRenderer->Create();
  return video || audio;
}

void CPlaybackOutputFilters::Release() {
  if (mVideoRenderer) mVideoRenderer->Release();
  if (mAudioRenderer) mAudioRenderer->Release();
  // The scaler is dropped entirely, while the renderer wrappers stay and can be created again.
  mVideoScaler.reset();
}

void CPlaybackOutputFilters::Disconnect() {
  if (mVideoRenderer) mVideoRenderer->GetInputPin()->Disconnect();
  if (mVideoScaler) mVideoScaler->GetInputPin()->Disconnect();
  if (mAudioRenderer) mAudioRenderer->GetInputPin()->Disconnect();
}

bool CPlaybackOutputFilters::Connect(CFilterPin* videoPin, CFilterPin* audioPin) {
  CFilterPin* renderer = GetVideoRendererInPin();
  const bool video = videoPin && renderer && ConnectRendererOrScale(mGraph, videoPin, renderer, mVideoScaler);
  const bool audio = ConnectAudioRenderer(audioPin);
  return video || audio;
}

bool CPlaybackOutputFilters::ConnectAudioRenderer(CFilterPin* audioPin) {
  // A renderer whose filter was not created is passed over, as is a missing audio pin.
  return audioPin && mAudioRenderer && mAudioRenderer->GetFilter() && audioPin->Connect(mAudioRenderer->GetInputPin());
}

CFilterPin* CPlaybackOutputFilters::GetVideoRendererInPin() const {
  // Null when the renderer has no filter, which callers take as no video output.
  return mVideoRenderer && mVideoRenderer->GetFilter() ? mVideoRenderer->GetInputPin() : nullptr;
}
