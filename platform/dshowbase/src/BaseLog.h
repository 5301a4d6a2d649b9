#pragma once
// The base classes' refusal log (LX_DSHOWBASE_LOG).
#include "dshow/CRefusalLog.h"

inline constexpr CRefusalLog kBaseLog{"dshowbase", "LX_DSHOWBASE_LOG"};
