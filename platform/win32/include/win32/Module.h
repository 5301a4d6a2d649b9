#pragma once
// Run-time loading of the project's own shared libraries under their Windows names.
//
// A name without a folder is mapped to a library of the application folder: "x.dll" (any case)
// becomes "libx.so", with one exception, "wmvcore.dll", the Windows Media runtime, which is the
// project's stand-in "libwmformat.so". Other names without a folder are taken as they stand; a
// name with a '/' is loaded from that path. The system's library search path is never used.
#include "win32/Types.h"

using FARPROC = INT_PTR (*)();

// Null with ERROR_MOD_NOT_FOUND when the library cannot be loaded.
HMODULE LoadLibraryA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);

// The file of a loaded module, or of the executable for a null module. A path that does not fit
// the buffer is refused: 0, an empty buffer and ERROR_INSUFFICIENT_BUFFER. Otherwise the length.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
