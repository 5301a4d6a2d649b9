#pragma once
// File versions. Every binary of the project carries a version record in its ".lxversion" ELF
// section (cmake/LxVersion.cmake writes it); these calls read it from the file without loading it.
#include "win32/Types.h"

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

// The fixed file information that VerQueryValueA gives for the root block "\\".
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;  // major << 16 | minor
  DWORD dwFileVersionLS;  // build << 16 | revision
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
};

// The size of the file's version block, 0 when the file has none (or cannot be read).
DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle);
BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
// Only the root block "\\" exists.
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length);
