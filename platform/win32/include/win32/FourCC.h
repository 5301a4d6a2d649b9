#pragma once
// Four-character codes as files and bitmap headers store them: the first character in the lowest byte.
#include "win32/Types.h"

constexpr DWORD MAKEFOURCC(char c0, char c1, char c2, char c3) {
  return static_cast<DWORD>(static_cast<BYTE>(c0)) | (static_cast<DWORD>(static_cast<BYTE>(c1)) << 8) |
         (static_cast<DWORD>(static_cast<BYTE>(c2)) << 16) |
         (static_cast<DWORD>(static_cast<BYTE>(c3)) << 24);
}

// MAKEFOURCC of a four-character literal: FourCC("YUY2").
constexpr DWORD FourCC(const char (&code)[5]) { return MAKEFOURCC(code[0], code[1], code[2], code[3]); }
