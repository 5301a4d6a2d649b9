#pragma once
// The tests' Windows Media clip, written once by ffmpeg: two seconds of 176x144 video at 15 frames
// per second and mono sound at 22,050 Hz, the audio stream first.
#include <string>

#include "codecstestsupport/MediaFixtures.h"

inline const std::string& WmvClip() {
  static const std::string clip =
      UMediaClips::Clip("input.wmv", "176x144:rate=15", "sample_rate=22050", 2.0,
                        {"-map", "1:a", "-map", "0:v", "-c:v", "wmv2", "-c:a", "wmav2", "-ac", "1"});
  return clip;
}
