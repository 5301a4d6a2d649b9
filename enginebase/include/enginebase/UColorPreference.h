#pragma once
// Candidate output formats that the engine's video filters propose during format negotiation, in the
// order they are offered: DirectShow takes the first one the downstream filter accepts. Each candidate
// is a pixel format, a row order and the kind of format block to build.
//
// The lists are compile-time constants, so no start-up code builds them and any thread may ask.
#include "enginebase/EColorFormat.h"

struct SColorPreference {
  EColorFormat format;
  bool topDown;
  bool videoInfo2;  // a VIDEOINFOHEADER2 block rather than a VIDEOINFOHEADER
};

class UColorPreference {
 public:
  UColorPreference() = delete;

  // The lists need no building; kept for callers that check before asking.
  static constexpr bool sInitialized = true;
  static constexpr bool Initialize() { return sInitialized; }

  // Candidate n (from 0) for an output requested as `wanted` (0: automatic, which offers the source's
  // own format first, then its family, then the other family) from an upstream type in `source`.
  // False when there is no such candidate; the out-arguments are then left as they were.
  static bool GetPreferedColor(EColorFormat wanted, EColorFormat source, int n, EColorFormat& format,
                               bool& topDown, bool& videoInfo2);
  // Candidate n of the QuickTime source, whatever the formats.
  static bool GetQuickTimePreferedColor(EColorFormat wanted, EColorFormat source, int n, EColorFormat& format,
                                        bool& topDown, bool& videoInfo2);
  // Candidate n of the screen capture source.
  static bool GetScreenCapturePreferedColor(int n, EColorFormat& format, bool& topDown, bool& videoInfo2);
};
