#pragma once
// Texts handed out by the runtime's calls: the caller's buffer and a length in UTF-16 units with
// the terminating zero.
#include <limits>
#include <string>

#include "win32/CodePage.h"
#include "wmformat/WmFormat.h"

// A null buffer asks for the length; a short one gets ASF_E_BUFFERTOOSMALL and the length.
template <typename Length>
HRESULT CopyOutText(const std::u16string& wide, WCHAR* buffer, Length* length) {
  if (!length) return E_POINTER;
  if (wide.size() + 1 > std::numeric_limits<Length>::max()) return E_UNEXPECTED;
  const Length needed = static_cast<Length>(wide.size() + 1);
  if (!buffer) {
    *length = needed;
    return S_OK;
  }
  if (*length < needed) {
    *length = needed;
    return ASF_E_BUFFERTOOSMALL;
  }
  wide.copy(buffer, wide.size());
  buffer[wide.size()] = u'\0';
  *length = needed;
  return S_OK;
}

template <typename Length>
HRESULT CopyOutText(const std::string& utf8, WCHAR* buffer, Length* length) {
  return CopyOutText(Utf8ToWide(utf8.c_str()), buffer, length);
}

// A name or description the profile text can hold: no control characters but tab and line breaks.
bool IsStorableText(const WCHAR* text);
