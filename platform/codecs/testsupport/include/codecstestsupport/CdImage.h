#pragma once
// An audio CD image for the tests: a cue sheet and one raw file of 16-bit stereo 44.1 kHz
// little-endian sound, each track a tone of its own written by ffmpeg, which libcdio reads as a
// disc. Track lengths are whole seconds, so every track is whole sectors.
#include <string>
#include <vector>

#include "codecstestsupport/MediaFixtures.h"

class CCdImage {
 public:
  struct STrack {
    int seconds;
    int frequency;
  };

  // Writes "disc.cue" and "disc.bin" into the folder; Cue() is empty when ffmpeg failed.
  CCdImage(const TempFolder& folder, const std::vector<STrack>& tracks) {
    std::string cue = "FILE \"disc.bin\" BINARY\n";
    int start = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string raw = "track" + std::to_string(i) + ".raw";
      if (UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                               "sine=frequency=" + std::to_string(tracks[i].frequency) +
                                   ":sample_rate=44100:duration=" + std::to_string(tracks[i].seconds),
                               "-ac", "2", "-f", "s16le", folder.File(raw)}) != 0)
        return;
      mTracks.push_back(folder.Read(raw));
      char index[96];
      std::snprintf(index, sizeof index, "  TRACK %02zu AUDIO\n    INDEX 01 %02d:%02d:00\n", i + 1, start / 60, start % 60);
      cue += index;
      start += tracks[i].seconds;
    }
    std::string disc;
    for (const std::string& track : mTracks) disc += track;
    folder.Write("disc.bin", disc);
    folder.Write("disc.cue", cue);
    mCue = folder.File("disc.cue");
  }

  const std::string& Cue() const { return mCue; }
  // The raw sound of a track (0 the first).
  const std::string& Track(std::size_t track) const { return mTracks[track]; }

 private:
  std::string mCue;
  std::vector<std::string> mTracks;
};
