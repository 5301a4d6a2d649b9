#pragma once
// The installed codecs' refusal log (LX_CODECS_LOG): what a filter of the module failed at, with
// FFmpeg's own words for it.
#include "dshow/CRefusalLog.h"

inline constexpr CRefusalLog kCodecsLog{"codecs", "LX_CODECS_LOG"};
