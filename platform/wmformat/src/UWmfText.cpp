/*
 * Accepts text up to its terminating zero unless it meets a disallowed control character; empty
 * text passes, null does not.
 */
#include "UWmfText.h"

bool IsStorableText(const WCHAR* text) {
  if (!text) return false;
  for (; *text; ++text)
    if (*text < 0x20 && *text != u'\t' && *text != u'\n' && *text != u'\r') return false;
  return true;
}
