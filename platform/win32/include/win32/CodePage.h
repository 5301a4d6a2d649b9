#pragma once
// Text conversion between the "ANSI" code page (UTF-8 here) and UTF-16, with the Win32 call shapes.
#include <string>

#include "win32/Types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// Source length -1 converts up to and including the terminating NUL. A destination size of 0 asks
// only for the needed size. Returns the number of units written (or needed), 0 on failure or when
// the destination is too small (nothing past its end is written).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR target,
                        int targetSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength, LPSTR target,
                        int targetSize, LPCSTR defaultChar, BOOL* usedDefaultChar);

// Length in UTF-16 units of a NUL-terminated wide text.
std::size_t WideLength(LPCWSTR text);

// Whole texts for the platform's own code: UTF-16 to UTF-8 and back; a null text is empty.
std::string WideToUtf8(LPCWSTR text);
std::u16string Utf8ToWide(LPCSTR text);
