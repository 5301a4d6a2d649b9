/*
 * Converts with std::to_chars and std::from_chars, which ignore the locale, so the decimal
 * separator stays a point.
 */
#include "filterbase/UPageNumbers.h"

#include <charconv>
#include <cstring>

std::string UPageNumbers::Format(double value) {
  char text[64] = {};
  const auto written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
  return std::string(text, written.ptr);
}

double UPageNumbers::Read(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  double value = 0;
  // Text after the number is ignored: "12.5 fps" reads as 12.5.
  if (std::from_chars(text, text + std::strlen(text), value).ec != std::errc{}) return 0;
  return value;
}
