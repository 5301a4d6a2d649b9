#pragma once
// Where the registry keeps a class's in-process server.
#include <optional>
#include <string>

#include "com/Guid.h"

// The default value of HKEY_CLASSES_ROOT "CLSID\{clsid}\InprocServer32" as text; none when the
// key or a text value is missing.
std::optional<std::string> RegisteredServerPath(REFCLSID clsid);
