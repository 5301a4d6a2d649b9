#pragma once
// How many objects of each class the module has made.
#include "com/Guid.h"
#include "win32/Types.h"

class UCreated {
 public:
  static void Count(REFCLSID clsid);
  static LONG Of(REFCLSID clsid);
};
