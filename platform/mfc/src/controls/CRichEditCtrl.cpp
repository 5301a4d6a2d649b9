/*
 * Copies a range of the control's text, with both ends clamped to the text's length.
 */
#include "mfc/CRichEditCtrl.h"

#include <algorithm>

CString CRichEditCtrl::GetTextRange(LONG first, LONG last) const {
  const LONG size = ::GetWindowTextLength(m_hWnd);
  first = std::clamp<LONG>(first, 0, size);
  // A `last` below `first` gives an empty range: (6, 3) becomes (6, 6).
  last = last < 0 ? size : std::clamp<LONG>(last, first, size);
  CString text;
  TEXTRANGE range{{first, last}, text.GetBuffer(static_cast<int>(last - first))};
  const auto copied = static_cast<int>(::SendMessage(m_hWnd, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
  text.ReleaseBuffer(copied);
  return text;
}
