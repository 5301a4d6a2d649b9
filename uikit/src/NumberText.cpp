/*
 * Converts numbers with to_chars and from_chars, which ignore the locale. The public functions are
 * thin wrappers that pick the type for the two templates.
 */
#include "NumberText.h"

#include <charconv>
#include <cstring>

namespace {

// Null, empty, unreadable or out-of-range text leaves the value at 0, and text after the number is
// ignored: "2.5x" gives 2.5. Leading blanks are not skipped, so " 5" gives 0.
template <typename T>
T Parse(const char* text) {
  T value = 0;
  if (!text) return value;
  const char* end = text + std::strlen(text);
  if (text != end && *text == '+') ++text;  // from_chars takes no plus sign
  std::from_chars(text, end, value);
  return value;
}

// Float has its own instance because the shortest text depends on the type: 0.1f gives "0.1", but
// widened to double it would give many more digits.
template <typename T>
std::string Exact(T value) {
  char text[64];  // the longest shortest form of a double is 24 characters
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::string DecimalText(LONG value) {
  char text[16];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ExactText(double value) { return Exact(value); }

std::string ExactText(float value) { return Exact(value); }

double ParseDouble(const char* text) { return Parse<double>(text); }

float ParseFloat(const char* text) { return Parse<float>(text); }
