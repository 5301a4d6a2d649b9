#pragma once
// The in-process server modules loaded so far, one entry per file for the life of the process.
#include <string>

#include "com/InprocServer.h"

// The class factory entry of the module at `path`, loading the module on first use. Results:
// CO_E_DLLNOTFOUND when the path is not the absolute path of a regular file, CO_E_ERRORINDLL
// when it cannot be loaded or lacks DllGetClassObject.
HRESULT GetServerEntry(const std::string& path, DllGetClassObjectFunction* entry);
