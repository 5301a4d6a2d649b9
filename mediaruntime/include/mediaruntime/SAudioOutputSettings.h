#pragma once
// The sound a writer's file gets: the administrator holds one and hands it to its output set
// whole, so the two never disagree. The defaults are the writer administrator's.
#include "win32/Types.h"

struct SAudioOutputSettings {
  // The audio connects in the type the source offers; the ACM converter only when that fails.
  bool useOriginal = false;
  ULONG sampleRate = 22050;
  // 8 or 16 asks for exactly that; any other value takes any sample size.
  USHORT bitsPerSample = 16;
  USHORT channelCount = 2;
  // Bits per second of the compressed audio.
  ULONG bitrate = 0;

  bool operator==(const SAudioOutputSettings&) const = default;
};
