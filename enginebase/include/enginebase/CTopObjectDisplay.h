#pragma once
// The root of a display tree, owned by its host view; it may keep a single selection.
#include "enginebase/CObjectDisplay.h"

class CTopObjectDisplay : public CObjectDisplay {
 public:
  CTopObjectDisplay() : CObjectDisplay(nullptr) {}

  void SetSingleSelection(bool single) { mSingleSelection = single; }

  // Selects the child d; with single selection every other child is deselected, each child
  // telling the root either way.
  virtual void MakeSelected(CObjectDisplay* d);

 private:
  bool mSingleSelection = false;
};
