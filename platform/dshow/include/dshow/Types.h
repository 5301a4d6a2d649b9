#pragma once
// Basic types of the DirectShow interfaces.
#include "com/Unknown.h"

// Stream and media times in 100-nanosecond units.
using REFERENCE_TIME = LONGLONG;
constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;

// Window handles and booleans of the automation-style interfaces (graph control, events, video
// window): a window is passed as a pointer-wide integer, true is -1.
using OAHWND = LONG_PTR;
constexpr LONG OATRUE = -1;
constexpr LONG OAFALSE = 0;
