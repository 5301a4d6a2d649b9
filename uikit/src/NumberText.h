#pragma once
// Numbers as the settings files hold them, in the C locale whatever locale the interface uses.
#include <string>

#include "win32/Types.h"

// "%d": a signed 32-bit decimal number.
std::string DecimalText(LONG value);

// The shortest decimal text that reads back as the same number, '.' as the decimal point (an
// exponent only where it is shorter); any reader of "%f" text reads it.
std::string ExactText(double value);
std::string ExactText(float value);

// The decimal number at the start of the text, 0 when there is none.
double ParseDouble(const char* text);
float ParseFloat(const char* text);
