#pragma once
// File existence, attributes and deletion. Paths are '/'-separated UTF-8.
#include "win32/Types.h"

// Fixed path buffers of the system's code hold MAX_PATH bytes, the NUL included. A path that does
// not fit is refused where it enters such a buffer, never cut.
constexpr DWORD MAX_PATH = 260;

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
// A symbolic link; the directory bit then tells what the link points to.
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

// INVALID_FILE_ATTRIBUTES on failure, with the last error set (ERROR_FILE_NOT_FOUND for a missing
// file, ERROR_PATH_NOT_FOUND when a folder of the path is not a folder).
DWORD GetFileAttributesA(LPCSTR path);

// Deletes a file (not a folder).
BOOL DeleteFileA(LPCSTR path);
