/*
 * Copies wide texts into newly allocated memory or a fixed buffer.
 */
#include "WideText.h"

#include <algorithm>

#include "com/Runtime.h"

HRESULT CopyWideText(std::u16string_view text, LPWSTR* copy) {
  if (!copy) return E_POINTER;
  *copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (!*copy) return E_OUTOFMEMORY;
  std::copy(text.begin(), text.end(), *copy);
  (*copy)[text.size()] = u'\0';
  return S_OK;
}

void CopyWideName(std::u16string_view text, WCHAR* target, std::size_t capacity) {
  // One unit is kept for the NUL: "Video" with capacity 4 becomes "Vid". Capacity must be at least
  // 1.
  const std::size_t length = std::min(text.size(), capacity - 1);
  std::copy_n(text.begin(), length, target);
  target[length] = u'\0';
}
