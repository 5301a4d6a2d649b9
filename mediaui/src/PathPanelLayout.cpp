#include "PathPanelLayout.h"

#include "mfc/CWnd.h"
#include "uikit/UWindowsUtils.h"

namespace pathpanel {

void Locate(CWindowLocator& locator, CWnd* control, SWeights weights) {
  locator.SetLeft(weights.left);
  locator.SetRight(weights.right);
  locator.SetTop(weights.top);
  locator.SetBottom(weights.bottom);
  locator.SetWindow(control);
}

void AlignRightWith(CWnd* panel, CWnd* entry, CWnd* window) {
  CRect own;
  if (!window || !window->GetSafeHwnd() || !entry->GetSafeHwnd() || !UWindowsUtils::GetInParentRect(panel, &own))
    return;
  // The distance between the two right edges is the same on the screen as in the parent.
  CRect field, target;
  entry->GetWindowRect(&field);
  window->GetWindowRect(&target);
  panel->MoveWindow(own.left, own.top, own.Width() + target.right - field.right, own.Height(), TRUE);
}

}  // namespace pathpanel
