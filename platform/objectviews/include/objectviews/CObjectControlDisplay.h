#pragma once
// A display node shown by a control of the host view (a row of a list): it redraws itself when
// its object says it changed as a whole (after a load, for instance).
#include "enginebase/CObjectDisplay.h"

class CObjectControlDisplay : public CObjectDisplay {
 public:
  explicit CObjectControlDisplay(CObjectDisplay* parent) : CObjectDisplay(parent) {}

  // kObjectChangedCode from the bound object redraws; the rest as the base.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // Tells the host view that this node is to be drawn again.
  void Redraw() override { DisplayChanged(this); }
};
