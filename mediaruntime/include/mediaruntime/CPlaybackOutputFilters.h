#pragma once
// The players' output set: the video into the renderer "Video" and the audio into the renderer
// "Audio"; a "Video Scaler" with its default settings sits in between only when the renderer
// refuses the video as it comes. The graph's clock stays on, so the players play in real time.
#include <memory>

#include "mediaruntime/CColorConverterWrapper.h"
#include "mediaruntime/CDirectShowOutputFilters.h"
#include "mediaruntime/RendererWrappers.h"

class CPlaybackOutputFilters : public CDirectShowOutputFilters {
 public:
  using CDirectShowOutputFilters::CDirectShowOutputFilters;
  ~CPlaybackOutputFilters() override;

  // Makes both renderers.
  bool CreateWrappers() override;
  // Creates the renderers; true when at least one was created.
  bool CreateFilters() override;
  // The renderers are released (kept), the scaler deleted.
  void Release() override;
  // The inputs of the video renderer, the scaler and the audio renderer.
  void Disconnect() override;
  // The video into its renderer (through the scaler when refused), the audio into its renderer;
  // true when either connected. Either pin may be null.
  bool Connect(CFilterPin* videoPin, CFilterPin* audioPin) override;

 protected:
  // The audio pin into the audio renderer, when both exist.
  bool ConnectAudioRenderer(CFilterPin* audioPin);
  // The created video renderer's input, or null.
  CFilterPin* GetVideoRendererInPin() const;

  std::unique_ptr<CColorConverterWrapper> mVideoScaler;  // "Video Scaler", made by Connect when needed
  std::unique_ptr<CDefaultVideoRenderer> mVideoRenderer;  // "Video"
  std::unique_ptr<CDirectSoundRenderer> mAudioRenderer;   // "Audio"
};
