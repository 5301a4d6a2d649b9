#pragma once
// Numbers typed into the settings panels and shown in them, in the C locale whatever locale the
// interface runs in. A typed text is a number only when it is one whole: "12.5" and " 720 " are,
// "-", "12 fps" and "1e999" are not.
#include <string>

class UNumberText {
 public:
  UNumberText() = delete;

  // False for a text that is no whole number or one outside the long range.
  static bool ToWhole(const char* text, long& value);
  // False for a text that is no finite number.
  static bool ToNumber(const char* text, double& value);
  // The value with that many decimals ("12.50" for 12.5 and 2).
  static std::string Fixed(double value, int decimals);
};
