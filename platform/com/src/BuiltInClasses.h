#pragma once
// The classes of StBuiltInClass guards alive in the process.
#include "com/BuiltInClass.h"

// The factory of the latest live guard for the class; null when none serves it.
BuiltInClassFactory FindBuiltInClass(REFCLSID clsid);
