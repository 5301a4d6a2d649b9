#pragma once
// What the folder and the file line panels share of their layout.
#include "uikit/CWindowLocator.h"
#include "win32/Types.h"

class CWnd;

namespace pathpanel {

// Edge weights of a located control, in 256ths of the panel's growth.
struct SWeights {
  WORD left, right, top, bottom;
};
constexpr SWeights kLabel{0, 0, 256, 256};
constexpr SWeights kStretched{0, 256, 256, 256};  // the entry, the help text
constexpr SWeights kButton{256, 256, 256, 256};

void Locate(CWindowLocator& locator, CWnd* control, SWeights weights);
// Widens or narrows the panel, keeping its left, top and height, so that the entry's right edge
// falls on the window's right edge (both in the panel's parent). Nothing for a null window.
void AlignRightWith(CWnd* panel, CWnd* entry, CWnd* window);

}  // namespace pathpanel
