/*
 * Selects a display; in single selection mode the same pass deselects every other child.
 */
#include "enginebase/CTopObjectDisplay.h"

void CTopObjectDisplay::MakeSelected(CObjectDisplay* d) {
  if (!mSingleSelection) {
    d->Select(true);
    return;
  }
  for (int i = 0; i < GetChildDisplayCount(); ++i) {
    CObjectDisplay* child = GetChildDisplay(i);
    child->Select(child == d);
  }
}
