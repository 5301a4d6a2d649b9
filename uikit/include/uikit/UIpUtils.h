#pragma once
// IPv4 addresses between their dotted text and their 32-bit value, most significant byte first.
#include "mfc/CString.h"
#include "win32/Types.h"

class UIpUtils {
 public:
  // "%d.%d.%d.%d" of the four bytes.
  static CString FormatIpAddress(ULONG address);
  // Up to four '.'-separated decimal numbers, each read as atoi reads it and cut to its low
  // byte; missing parts are 0 ("10.1" is 10.1.0.0) and a null text is 0.
  static ULONG ParseIpAddress(const char* text);
};
