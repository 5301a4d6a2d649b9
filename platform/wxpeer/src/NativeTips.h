#pragma once
// Tooltips shown by the toolkit: each tool of a core tooltip control puts its text on the
// window it belongs to (the tool's own window with TTF_IDISHWND), and the toolkit shows it when
// the pointer rests there. A window takes the first tool's text that names it.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <string>
#include <utility>
#include <vector>

namespace nativetip {

// The windows the control's tools name, with their texts, first tool first.
std::vector<std::pair<HWND, std::string>> ToolTexts(HWND tooltips);

}  // namespace nativetip
