#pragma once
// Plays a slide show to the screen, with its background audio to the sound card, in real time.
// The slides and the audio file are set through the handler parts; it shows no failure boxes of
// its own.
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediaruntime/TSlideShowAdministrator.h"

class CSlideShowPlaybackAdministrator : public TSlideShowAdministrator<CDirectShowAdministrator> {
 public:
  // The playback set: the video and audio renderers.
  bool CreateOutputFilters() override;
};
