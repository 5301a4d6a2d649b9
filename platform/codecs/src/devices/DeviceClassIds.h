#pragma once
// Class ids of the module's devices: the class manager that lists the devices present, and the
// capture filters it binds them to.
#include "com/Guid.h"

inline constexpr CLSID CLSID_LxDeviceClassManager = MakeGuid("{6C78A0D0-58D4-4B3A-9C21-0E5F3B7A1D01}");
inline constexpr CLSID CLSID_LxAlsaCapture = MakeGuid("{6C78A0D1-58D4-4B3A-9C21-0E5F3B7A1D01}");
