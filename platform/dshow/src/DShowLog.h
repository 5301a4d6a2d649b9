#pragma once
// The runtime's refusal log (LX_DSHOW_LOG).
#include "dshow/CRefusalLog.h"

inline constexpr CRefusalLog kDShowLog{"dshow", "LX_DSHOW_LOG"};
