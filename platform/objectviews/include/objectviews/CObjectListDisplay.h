#pragma once
// The display of one row of an object list control.
#include "objectviews/CObjectControlDisplay.h"

class CObjectListDisplay : public CObjectControlDisplay {
 public:
  explicit CObjectListDisplay(CObjectDisplay* parent) : CObjectControlDisplay(parent) {}
};
