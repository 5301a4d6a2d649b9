#pragma once
// Wide texts handed across interfaces.
#include <string_view>

#include "com/HResult.h"

// A CoTaskMemAlloc copy of the text, NUL-terminated.
HRESULT CopyWideText(std::u16string_view text, LPWSTR* copy);
// Copies as much as fits into `capacity` units, NUL-terminated.
void CopyWideName(std::u16string_view text, WCHAR* target, std::size_t capacity);
