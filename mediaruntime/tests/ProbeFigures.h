#pragma once
// Figures read from ffprobe's entries (UMediaCommands::Probe), and where a placed picture lies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "codecstestsupport/MediaFixtures.h"

// A probed stream's duration in seconds, the container's when the stream gives none; -1 when
// neither is a number.
inline double Seconds(std::map<std::string, std::string>& probe) {
  for (const char* key : {"duration", "format.duration"}) {
    char* end = nullptr;
    const double seconds = std::strtod(probe[key].c_str(), &end);
    if (end && end != probe[key].c_str()) return seconds;
  }
  return -1;
}

// A probed "numerator/denominator" rate.
inline double Rate(const std::string& ratio) {
  const std::size_t slash = ratio.find('/');
  if (slash == std::string::npos) return std::atof(ratio.c_str());
  const double denominator = std::atof(ratio.c_str() + slash + 1);
  return denominator == 0 ? 0 : std::atof(ratio.c_str()) / denominator;
}

// The display aspect ratio of a probed video stream: ffprobe's "w:h", or the frame's own ratio
// where it names none.
inline double DisplayAspectRatio(std::map<std::string, std::string>& probe) {
  const std::string& ratio = probe["display_aspect_ratio"];
  const std::size_t colon = ratio.find(':');
  const double across = std::atof(ratio.c_str()), down = colon == std::string::npos ? 0 : std::atof(ratio.c_str() + colon + 1);
  if (across > 0 && down > 0) return across / down;
  return std::atof(probe["width"].c_str()) / std::atof(probe["height"].c_str());
}

// Where a letterboxed picture shown at `inputAspect` lies in a frame of width x height shown at
// `outputAspect`: the whole height between bars left and right when it is the narrower, else
// the whole width between bars above and below.
inline UMediaCommands::SPictureArea LetterboxArea(double inputAspect, double outputAspect, int width, int height) {
  if (inputAspect < outputAspect) {
    const int shown = static_cast<int>(std::lround(width * inputAspect / outputAspect));
    return {(width - shown) / 2, 0, (width - shown) / 2 + shown, height};
  }
  const int shown = static_cast<int>(std::lround(height * outputAspect / inputAspect));
  return {0, (height - shown) / 2, width, (height - shown) / 2 + shown};
}

// The picture of frame `index` of the file lies where the letterbox puts it, within the few
// lines that scaling and a lossy codec blur.
inline void ExpectLetterboxed(const std::string& file, double inputAspect, double outputAspect, int width, int height,
                              int index = 0) {
  constexpr int kBlur = 4;
  const UMediaCommands::SPictureArea area = UMediaCommands::PictureArea(file, width, height, index);
  const UMediaCommands::SPictureArea expected = LetterboxArea(inputAspect, outputAspect, width, height);
  EXPECT_NEAR(area.left, expected.left, kBlur) << "left bar";
  EXPECT_NEAR(area.right, expected.right, kBlur) << "right bar";
  EXPECT_NEAR(area.top, expected.top, kBlur) << "top bar";
  EXPECT_NEAR(area.bottom, expected.bottom, kBlur) << "bottom bar";
}
