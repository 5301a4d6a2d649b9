/*
 * Converts between text and numbers strictly: outer spaces are dropped and the rest must be a
 * number to its last character. On failure the caller's value stays unchanged.
 */
#include "mediaui/UNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

std::string_view Trimmed(const char* text) {
  std::string_view view = text ? text : "";
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  return view;
}

template <class T>
bool Whole(std::string_view view, T& value) {
  if (view.empty()) return false;
  T parsed{};
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), parsed);
  // Parsing that stops early is refused, so "12x" fails instead of giving 12.
  if (error != std::errc() || end != view.data() + view.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

bool UNumberText::ToWhole(const char* text, long& value) { return Whole(Trimmed(text), value); }

bool UNumberText::ToNumber(const char* text, double& value) {
  double parsed = 0;
  // from_chars also accepts "inf" and "nan" for a double, hence the separate test for a finite
  // value.
  if (!Whole(Trimmed(text), parsed) || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::string UNumberText::Fixed(double value, int decimals) {
  char text[400];  // room for the largest double in fixed notation
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}
