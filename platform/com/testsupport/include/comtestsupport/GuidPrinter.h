#pragma once
// GoogleTest prints GUIDs in their text form.
#include <ostream>

#include "com/Guid.h"

inline void PrintTo(const GUID& guid, std::ostream* out) { *out << GuidToString(guid); }
