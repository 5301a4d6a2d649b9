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

// Creates one folder (its parent must exist); ERROR_ALREADY_EXISTS when the path exists. The
// security argument is not used: the folder gets the default mode less the umask.
BOOL CreateDirectoryA(LPCSTR path, LPVOID security);

// One entry of a folder search: the attributes are those of GetFileAttributesA, so a link is
// reported as a link. Linux names have at most 255 bytes and always fit.
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  CHAR cFileName[MAX_PATH];
};

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// Searches a folder for the names matching the pattern after its last '/' (the folder before it,
// or the current folder). Names are matched as PathMatchSpecA does, and come in byte order of
// their names, "." and ".." included. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing
// matches, ERROR_PATH_NOT_FOUND when the folder cannot be read.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last one.
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// Whether a file name matches a wildcard pattern ('*' any run, '?' one character), or one of a
// ';'-separated list of them. ASCII letters match in either case ("CLIP.AVI" matches "*.avi"),
// and a trailing ".*" also matches names without an extension ("*.*" matches every name).
BOOL PathMatchSpecA(LPCSTR name, LPCSTR pattern);
