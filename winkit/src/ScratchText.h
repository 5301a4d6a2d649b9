#pragma once
// Results of winkit handed out as scratch texts of the string ring.
#include <string>

#include "enginebase/UStringBuffer.h"

// A scratch copy of text. A text too long for the ring comes back empty rather than cut.
inline char* ScratchText(const std::string& text) {
  return UStringBuffer::Text(text.size() + 2 <= UStringBuffer::kSize ? text.c_str() : "");
}
