#pragma once
// Decimal numbers in the edit boxes of the filters' settings pages, written and read the same in
// every locale.
#include <string>

class UPageNumbers {
 public:
  // The number with two decimals ("29.97").
  static std::string Format(double value);
  // The number the text starts with (after blanks); 0 when it starts with none.
  static double Read(const char* text);
};
