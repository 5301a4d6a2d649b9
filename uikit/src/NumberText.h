#pragma once
// Numbers as the settings files hold them, in the C locale whatever locale the interface uses.
#include <string>

#include "win32/Types.h"

// "%d": a signed 32-bit decimal number.
std::string DecimalText(LONG value);

// "%f": six decimals and '.' as the decimal point.
std::string FixedText(double value);

// The decimal number at the start of the text, 0 when there is none.
double ParseDouble(const char* text);
float ParseFloat(const char* text);
