#include "NumberText.h"

#include <charconv>
#include <cstring>

namespace {

template <typename T>
T Parse(const char* text) {
  T value = 0;
  if (!text) return value;
  const char* end = text + std::strlen(text);
  if (text != end && *text == '+') ++text;  // from_chars takes no plus sign
  std::from_chars(text, end, value);
  return value;
}

}  // namespace

std::string DecimalText(LONG value) {
  char text[16];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string FixedText(double value) {
  char text[400];  // the largest double has 309 digits before the point
  return std::string(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr);
}

double ParseDouble(const char* text) { return Parse<double>(text); }

float ParseFloat(const char* text) { return Parse<float>(text); }
