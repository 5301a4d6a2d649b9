#pragma once
// Figures read from ffprobe's entries (UMediaCommands::Probe).
#include <cstdlib>
#include <map>
#include <string>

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
