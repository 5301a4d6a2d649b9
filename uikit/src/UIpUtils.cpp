#include "uikit/UIpUtils.h"

#include <cctype>
#include <cstring>

namespace {

// The low byte of the number atoi reads at `text`, counted modulo 256 as the digits come, so a
// number of any length cannot overflow.
ULONG LowByteOfNumber(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  ULONG value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) value = (value * 10 + (*text - '0')) & 0xFF;
  return negative ? (256 - value) & 0xFF : value;
}

}  // namespace

CString UIpUtils::FormatIpAddress(ULONG address) {
  CString text;
  text.Format("%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
              address & 0xFF);
  return text;
}

ULONG UIpUtils::ParseIpAddress(const char* text) {
  ULONG address = 0;
  for (int shift = 24; text && shift >= 0; shift -= 8) {
    address |= LowByteOfNumber(text) << shift;
    text = std::strchr(text, '.');
    if (text) ++text;
  }
  return address;
}
