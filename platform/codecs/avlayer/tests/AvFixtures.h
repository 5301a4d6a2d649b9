#pragma once
// The clips the FFmpeg layer's tests read.
#include <string>

#include "codecstestsupport/MediaFixtures.h"

class AvFixtures {
 public:
  static const TempFolder& Folder() { return UMediaClips::Folder(); }
  // 2 s of 320x240 at 25 frames per second, MPEG-4 tagged XVID with B-frames, MP3 at 44.1 kHz stereo.
  static std::string XvidAvi() {
    return UMediaClips::Clip("xvid.avi", "320x240:rate=25", "sample_rate=44100", 2,
                             {"-c:v", "mpeg4", "-vtag", "XVID", "-bf", "2", "-c:a", "libmp3lame", "-ac", "2", "-b:a", "128k"});
  }
  static std::string Mpeg2Ts() {
    return UMediaClips::Clip("clip.ts", "320x240:rate=25", "sample_rate=48000", 2, {"-c:v", "mpeg2video", "-c:a", "mp2"});
  }
  static std::string Wav() { return UMediaClips::Clip("clip.wav", "", "sample_rate=22050", 1, {"-c:a", "pcm_s16le"}); }
};
