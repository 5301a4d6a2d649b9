#pragma once
// The program's own resource ids and the commands of its toolbar.
#include "win32/Windows.h"

namespace lustrex {

constexpr UINT kMainFrameId = 128;  // icon group, menu, accelerators and title string
constexpr UINT kSplashBitmapId = 129;
constexpr UINT kToolBarId = 130;  // toolbar and its bitmap
constexpr UINT kPageId = 130;     // the conversion page's template

constexpr UINT kPreviewCommand = 32772;
constexpr UINT kAddCommand = 32773;
constexpr UINT kRemoveCommand = 32774;
constexpr UINT kClearCommand = 32775;
constexpr UINT kConvertCommand = 32776;

// Registers the program's resources once; every later call does nothing.
void RegisterResources();

}  // namespace lustrex
