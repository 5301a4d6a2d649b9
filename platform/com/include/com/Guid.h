#pragma once
// Class and interface identifiers, their text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and
// compile-time definitions: `inline constexpr IID IID_IFoo = MakeGuid("{...}");` gives one object
// for the whole program and refuses a malformed text at compile time.
#include <optional>
#include <string>
#include <string_view>

#include "win32/Guid.h"

using CLSID = GUID;
using IID = GUID;
using LPGUID = GUID*;
using LPCLSID = CLSID*;
using LPIID = IID*;
using REFGUID = const GUID&;
using REFCLSID = const CLSID&;
using REFIID = const IID&;

namespace lx::com_detail {

constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads `digits` hex digits from text[at]; false when one is not a hex digit.
constexpr bool ReadHex(std::string_view text, std::size_t at, std::size_t digits, unsigned long long& value) {
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = HexValue(text[at + i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return true;
}

}  // namespace lx::com_detail

// The registry form only: braces, five groups of 8-4-4-4-12 hex digits (either case), nothing else.
constexpr std::optional<GUID> GuidFromString(std::string_view text) {
  if (text.size() != 38 || text[0] != '{' || text[37] != '}') return std::nullopt;
  constexpr std::size_t kDashes[] = {9, 14, 19, 24};
  for (std::size_t dash : kDashes)
    if (text[dash] != '-') return std::nullopt;
  // Where each field's digits start and how many there are; Data4 is one field per byte.
  constexpr struct {
    std::size_t at;
    std::size_t digits;
  } kFields[11] = {{1, 8}, {10, 4}, {15, 4}, {20, 2}, {22, 2}, {25, 2}, {27, 2}, {29, 2}, {31, 2}, {33, 2}, {35, 2}};
  unsigned long long values[11] = {};
  for (std::size_t i = 0; i < 11; ++i)
    if (!lx::com_detail::ReadHex(text, kFields[i].at, kFields[i].digits, values[i])) return std::nullopt;
  GUID guid{static_cast<DWORD>(values[0]), static_cast<WORD>(values[1]), static_cast<WORD>(values[2]), {}};
  for (std::size_t i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(values[3 + i]);
  return guid;
}

// A GUID written as a literal; a malformed text does not compile.
consteval GUID MakeGuid(const char (&text)[39]) {
  const std::optional<GUID> guid = GuidFromString(std::string_view(text, 38));
  if (!guid) throw "malformed GUID literal";
  return *guid;
}

// Upper-case hex digits, as Windows writes them.
std::string GuidToString(REFGUID guid);

constexpr BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b ? TRUE : FALSE; }

inline constexpr GUID GUID_NULL = {};
inline constexpr CLSID CLSID_NULL = {};
inline constexpr IID IID_NULL = {};
