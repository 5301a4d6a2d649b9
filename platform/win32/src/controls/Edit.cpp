// Edit controls: the buffer edits, the window text mirrors it, the parent hears EN_CHANGE.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "EditState.h"
#include "win32/Clipboard.h"
#include "win32/Edit.h"

namespace {

using controls::CEditState;
using controls::STextChange;

CEditState& EditState(HWND window) { return controls::State<CEditState>(window); }

void Notify(HWND window, WORD code) {
  if (EditState(window).Notifies(code)) controls::NotifyCommand(window, code);
}

// Mirrors the buffer into the window text and tells the parent.
void Changed(HWND window, const STextChange& change) {
  // An edit that did nothing stays silent: no repaint and no notification.
  if (change.removed == 0 && change.inserted == 0) return;
  CEditState& state = EditState(window);
  state.TextChanged(change);
  // The window text is stored before the parent is told, so an EN_CHANGE handler that reads the
  // control finds the new text.
  controls::StoreText(window, state.buffer.Text());
  InvalidateRect(window, nullptr, FALSE);
  Notify(window, EN_UPDATE);
  Notify(window, EN_CHANGE);
}

void Replace(HWND window, const std::string& text, bool undoable) {
  CEditState& state = EditState(window);
  // The growth to expect if all the text goes in, taken before the replacement uses up the
  // selection. With 5 characters over a selection of 2 it is 3; if the text then grows by only 1,
  // part was refused and EN_MAXTEXT follows.
  const int wanted = static_cast<int>(text.size()) - (state.buffer.SelectionEnd() - state.buffer.SelectionStart());
  const int before = static_cast<int>(state.buffer.Text().size());
  const STextChange change = state.buffer.ReplaceSelection(text, undoable);
  Changed(window, change);
  if (static_cast<int>(state.buffer.Text().size()) - before < wanted) Notify(window, EN_MAXTEXT);
}

// Asked for typed characters only: pasted text and EM_REPLACESEL go directly to Replace, so
// ES_NUMBER does not filter them. Control characters such as Tab and Esc are refused here, as is
// DEL (0x7F).
bool Typeable(HWND window, char32_t character) {
  const DWORD style = controls::Style(window);
  if (style & ES_READONLY) return false;
  if ((style & ES_NUMBER) && !(character >= '0' && character <= '9')) return false;
  return character >= 0x20 && character != 0x7F;
}

// Encodes one code point in one to four bytes, the lead byte carrying the top bits and each
// further byte six more. U+20AC takes the third branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2
// 82 AC.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void Type(HWND window, char32_t character) {
  const DWORD style = controls::Style(window);
  CEditState& state = EditState(window);
  // Backspace and Enter are settled before Typeable, which would refuse both as control
  // characters.
  if (character == VK_BACK) {
    if (!(style & ES_READONLY)) Changed(window, state.buffer.DeleteBackward());
    return;
  }
  if (character == '\r') {
    if ((style & ES_MULTILINE) && (style & ES_WANTRETURN) && !(style & ES_READONLY))
      Replace(window, "\r\n", true);
    return;
  }
  if (!Typeable(window, character)) return;
  // Only ASCII changes case: toupper and tolower are undefined for values beyond an unsigned char,
  // and a code point can be far larger.
  if ((style & ES_UPPERCASE) && character < 0x80) character = static_cast<char32_t>(std::toupper(static_cast<int>(character)));
  if ((style & ES_LOWERCASE) && character < 0x80) character = static_cast<char32_t>(std::tolower(static_cast<int>(character)));
  Replace(window, Utf8(character), true);
}

std::string Selected(const CEditState& state) {
  const int start = state.buffer.SelectionStart();
  return state.buffer.Text().substr(static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(state.buffer.SelectionEnd() - start));
}

LRESULT GetSelection(const CEditState& state, WPARAM start, LPARAM end) {
  if (start) *reinterpret_cast<DWORD*>(start) = static_cast<DWORD>(state.buffer.SelectionStart());
  if (end) *reinterpret_cast<DWORD*>(end) = static_cast<DWORD>(state.buffer.SelectionEnd());
  // The packed result has 16 bits for each end, so positions above 65535 come out whole only
  // through the two pointers, either of which may be null.
  return MAKELRESULT(state.buffer.SelectionStart(), state.buffer.SelectionEnd());
}

LRESULT GetLine(const CEditState& state, int line, LPARAM buffer) {
  if (!buffer) return 0;
  const int start = state.buffer.LineIndex(line);
  if (start < 0) return 0;
  // The caller puts the buffer's capacity in its first WORD; it must be read before the copy
  // overwrites it. The line is cut to that room and gets no terminator, so the caller relies on
  // the returned length.
  const std::size_t room = *reinterpret_cast<WORD*>(buffer);
  const std::size_t length = std::min<std::size_t>(room, static_cast<std::size_t>(state.buffer.LineLength(start)));
  std::memcpy(reinterpret_cast<char*>(buffer), state.buffer.Text().data() + start, length);
  return static_cast<LRESULT>(length);
}

// A multi-line field that takes Enter wants that key; Tab and Esc stay the dialog's.
LRESULT DialogCode(HWND window, const MSG* message) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // Without a message the question is a general one and is answered as if for Enter.
  const bool enter = !message || message->wParam == VK_RETURN || message->wParam == '\r';
  if ((controls::Style(window) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) && enter)
    code |= DLGC_WANTALLKEYS;
  return code;
}

}  // namespace

// The buffer in the edit state is the master copy: messages that alter text change it first, then
// pass through Changed, which brings the window text and the parent up to date. Read-only is
// checked for the user's actions, while WM_SETTEXT, EM_REPLACESEL and undo go ahead regardless.
LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const LRESULT made = DefWindowProc(window, message, wParam, lParam);
      CEditState& state = EditState(window);
      state.buffer.SetText(controls::Text(window));
      // Calls the state directly instead of Changed, so the parent gets no EN_CHANGE for the text
      // the control is created with.
      state.TextChanged(STextChange{0, 0, static_cast<int>(state.buffer.Text().size())});
      return made;
    }
    case WM_SETTEXT: {
      CEditState& state = EditState(window);
      const int before = static_cast<int>(state.buffer.Text().size());
      state.buffer.SetText(controls::TextArgument(lParam));
      // Reported as the whole old text removed and the whole new text inserted, so setting the
      // same non-empty text again still notifies.
      Changed(window, STextChange{0, before, static_cast<int>(state.buffer.Text().size())});
      return TRUE;
    }
    case WM_CHAR:
      Type(window, static_cast<char32_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      // Delete produces no WM_CHAR of its own, so it is handled here; Backspace does and is left
      // to Type.
      if (wParam == VK_DELETE && !(controls::Style(window) & ES_READONLY))
        Changed(window, EditState(window).buffer.DeleteForward());
      else if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_HOME || wParam == VK_END)
        EditState(window).buffer.MoveCaret(static_cast<int>(wParam));
      return 0;
    case EM_GETSEL:
      return GetSelection(EditState(window), wParam, lParam);
    case EM_SETSEL:
      EditState(window).buffer.SetSelection(static_cast<int>(wParam), static_cast<int>(lParam));
      InvalidateRect(window, nullptr, FALSE);  // the selection shows
      return 0;
    case EM_REPLACESEL:
      Replace(window, controls::TextArgument(lParam), wParam != 0);
      return 0;
    case EM_SCROLLCARET:
      return TRUE;  // every line is in view headless; a peer scrolls itself
    case EM_GETMODIFY:
      return EditState(window).buffer.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      EditState(window).buffer.SetModified(wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      EditState(window).buffer.SetLimit(static_cast<int>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return EditState(window).buffer.Limit();
    case EM_CANUNDO:
      return EditState(window).buffer.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: {
      CEditState& state = EditState(window);
      const int before = static_cast<int>(state.buffer.Text().size());
      if (!state.buffer.Undo()) return FALSE;
      // Undo does not say which part changed, so the whole text is reported as replaced.
      Changed(window, STextChange{0, before, static_cast<int>(state.buffer.Text().size())});
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER:
      EditState(window).buffer.EmptyUndo();
      return 0;
    case EM_SETREADONLY: {
      const DWORD style = controls::Style(window);
      // The style bit is the only record of read-only, and each check reads it afresh, so the
      // switch takes effect at once.
      SetWindowLongPtr(window, GWL_STYLE, wParam ? style | ES_READONLY : style & ~ES_READONLY);
      return TRUE;
    }
    case EM_GETLINECOUNT:
      return EditState(window).buffer.LineCount();
    case EM_LINEINDEX:
      return EditState(window).buffer.LineIndex(static_cast<int>(wParam));
    case EM_LINELENGTH:
      // Takes a character position, not a line number, which is why GetLine passes the line's
      // start.
      return EditState(window).buffer.LineLength(static_cast<int>(wParam));
    case EM_LINEFROMCHAR:
      return EditState(window).buffer.LineFromChar(static_cast<int>(wParam));
    case EM_GETLINE:
      return GetLine(EditState(window), static_cast<int>(wParam), lParam);
    case WM_COPY:
      if (!(controls::Style(window) & ES_PASSWORD)) wincore::SetClipboardText(Selected(EditState(window)));
      return 0;
    case WM_CUT:
      if (controls::Style(window) & (ES_READONLY | ES_PASSWORD)) return 0;
      wincore::SetClipboardText(Selected(EditState(window)));
      // The selection must be on the clipboard before this removes it.
      Replace(window, "", true);
      return 0;
    case WM_CLEAR:
      if (!(controls::Style(window) & ES_READONLY)) Replace(window, "", true);
      return 0;
    case WM_PASTE:
      if (!(controls::Style(window) & ES_READONLY)) Replace(window, wincore::ClipboardText(), true);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      return 0;
    case WM_SETFOCUS:
      Notify(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Notify(window, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(window, reinterpret_cast<const MSG*>(lParam));
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // Leaves an empty string, so a caller that ignores the result does not read an unset buffer.
    if (text && size > 0) *text = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowText(item, text, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The longest value, "-2147483648", needs 12 bytes with its terminator.
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Failure is assumed until the end: each early return gives 0, which only this flag tells apart
  // from a real zero.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  const std::string text = controls::Text(item);
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  // strtoll accepts a minus sign, and "-0" would even pass the range test below.
  if (!isSigned && *start == '-') return 0;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  if (end == start) return 0;
  while (*end == ' ') ++end;
  // Parsing in 64 bits lets both ranges be tested exactly: "4294967295" fits unsigned but not
  // signed. A signed "-1" fits and is returned as 0xFFFFFFFF, for the caller to cast back.
  const bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
  // Text left after the number and its trailing spaces fails the whole field: "12 " gives 12,
  // "12a" gives 0.
  if (*end || errno == ERANGE || !fits) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}
