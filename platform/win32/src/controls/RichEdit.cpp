// Rich edits: an edit whose bytes each carry a character format and whose lines carry a
// paragraph alignment, with an event mask and streams of plain text or RTF.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "EditState.h"
#include "RichDocument.h"
#include "win32/Clipboard.h"
#include "win32/RichEdit.h"

namespace {

// The fields this control keeps for a byte. Agreeing starts from this set and clears what differs,
// so a result equal to it means two formats match. A field added here also needs its handling in
// Merge and Agreeing.
constexpr DWORD kAllCharacterMasks =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET | CFM_FACE | CFM_COLOR | CFM_SIZE;
// For these four the CFM_ mask bit and the CFE_ effect bit have the same value, which lets Merge
// and Agreeing apply a mask directly to dwEffects. Colour is left out because it also carries
// crTextColor.
constexpr DWORD kEffectMasks = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
constexpr LONG kDefaultHeight = 160;  // 8 points in twips
constexpr LONG kStreamBlock = 4096;

CHARFORMAT DefaultFormat() {
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = kAllCharacterMasks;
  format.dwEffects = CFE_AUTOCOLOR;
  format.yHeight = kDefaultHeight;
  return format;
}

// The fields of `from` named by `mask` replace those of `into`.
void Merge(CHARFORMAT& into, const CHARFORMAT& from, DWORD mask) {
  // Bits outside the mask stay as they are in `into`. With mask CFM_BOLD, an italic `into` and a
  // `from` that is bold and underlined, the result is bold and italic; the underline is not taken
  // over.
  into.dwEffects = (into.dwEffects & ~(mask & kEffectMasks)) | (from.dwEffects & mask & kEffectMasks);
  if (mask & CFM_COLOR) {
    into.crTextColor = from.crTextColor;
    into.dwEffects = (into.dwEffects & ~CFE_AUTOCOLOR) | (from.dwEffects & CFE_AUTOCOLOR);
  }
  if (mask & CFM_SIZE) into.yHeight = from.yHeight;
  if (mask & CFM_CHARSET) into.bCharSet = from.bCharSet;
  if (mask & CFM_FACE) std::memcpy(into.szFaceName, from.szFaceName, sizeof into.szFaceName);
}

// The masks of the fields where two formats agree.
DWORD Agreeing(const CHARFORMAT& a, const CHARFORMAT& b) {
  DWORD mask = kAllCharacterMasks;
  // XOR leaves the effect bits that differ, and those bits are also their masks: bold italic
  // against bold leaves CFM_ITALIC, which is cleared while CFM_BOLD stays.
  mask &= ~((a.dwEffects ^ b.dwEffects) & kEffectMasks);
  if (a.crTextColor != b.crTextColor || ((a.dwEffects ^ b.dwEffects) & CFE_AUTOCOLOR)) mask &= ~CFM_COLOR;
  if (a.yHeight != b.yHeight) mask &= ~CFM_SIZE;
  if (a.bCharSet != b.bCharSet) mask &= ~CFM_CHARSET;
  if (std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) != 0) mask &= ~CFM_FACE;
  return mask;
}

// Adds to the plain edit's state what RTF carries. The code below indexes by one rule: `formats`
// has an entry per byte of the buffer's text and `alignments` one per line, starting with one for
// the empty text. TextChanged restores both after an edit; a change of the buffer that bypassed it
// would make later lookups miss or run past the end.
class CRichEditState : public controls::CEditState {
 public:
  DWORD eventMask = 0;
  COLORREF background = CLR_DEFAULT;
  CHARFORMAT defaultFormat = DefaultFormat();
  CHARFORMAT insertion = DefaultFormat();  // what typing at the caret writes
  std::vector<CHARFORMAT> formats;         // one per byte of the text
  std::vector<WORD> alignments{PFA_LEFT};  // one per line

  bool Notifies(WORD code) const override {
    if (code == EN_CHANGE) return eventMask & ENM_CHANGE;
    if (code == EN_UPDATE) return eventMask & ENM_UPDATE;
    return true;
  }

  // Expects the buffer to hold the new text already: the old line count is still the size of
  // `alignments`, and the difference to buffer.LineCount() tells how many lines came or went.
  void TextChanged(const controls::STextChange& change) override {
    const auto at = formats.begin() + std::min<std::size_t>(static_cast<std::size_t>(change.at), formats.size());
    formats.erase(at, at + std::min<std::ptrdiff_t>(change.removed, formats.end() - at));
    const std::size_t where = static_cast<std::size_t>(at - formats.begin());
    // New bytes take the caret's format, whatever their source. InsertDocument relies on these
    // entries being there and then overwrites them with the document's own.
    formats.insert(formats.begin() + static_cast<std::ptrdiff_t>(where), static_cast<std::size_t>(change.inserted), insertion);
    // Lines the change removed merge into the line where it happened; lines it made take that
    // line's alignment; the lines after keep theirs.
    const std::size_t line = std::min<std::size_t>(static_cast<std::size_t>(buffer.LineFromChar(change.at)), alignments.size() - 1);
    const auto after = alignments.begin() + static_cast<std::ptrdiff_t>(line) + 1;
    // With 3 alignments and 5 lines in the buffer this is 2, and the alignment of `line` is
    // inserted twice after it; with 5 and 3 it is -2, and the two entries after it go.
    const std::ptrdiff_t grown = static_cast<std::ptrdiff_t>(buffer.LineCount()) - static_cast<std::ptrdiff_t>(alignments.size());
    if (grown > 0) alignments.insert(after, static_cast<std::size_t>(grown), alignments[line]);
    else alignments.erase(after, after + std::min(-grown, alignments.end() - after));
    alignments.resize(static_cast<std::size_t>(buffer.LineCount()), PFA_LEFT);
  }

  // The format of the selection: its first character's, with the masks where all agree.
  CHARFORMAT SelectionFormat() const {
    const int start = buffer.SelectionStart(), end = buffer.SelectionEnd();
    if (start == end) return insertion;
    CHARFORMAT result = formats[static_cast<std::size_t>(start)];
    // The stored format brings a mask of its own, so it is set to the full set before being
    // narrowed. For bold, bold, bold italic the mask loses CFM_ITALIC and keeps the rest, while
    // the values stay those of the first byte.
    result.dwMask = kAllCharacterMasks;
    for (int i = start + 1; i < end; ++i) result.dwMask &= Agreeing(result, formats[static_cast<std::size_t>(i)]);
    return result;
  }
};

CRichEditState& Rich(HWND window) { return controls::State<CRichEditState>(window); }

void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// format.dwMask picks the fields to change and `scope` where they go. SCF_ALL takes precedence
// over SCF_SELECTION, and a scope with neither bit changes just the default format, leaving the
// existing text as it is.
void SetCharFormat(HWND window, WPARAM scope, const CHARFORMAT& format) {
  CRichEditState& state = Rich(window);
  if (scope & SCF_ALL) {
    for (CHARFORMAT& each : state.formats) Merge(each, format, format.dwMask);
    Merge(state.defaultFormat, format, format.dwMask);
    Merge(state.insertion, format, format.dwMask);
  } else if (scope & SCF_SELECTION) {
    for (int i = state.buffer.SelectionStart(); i < state.buffer.SelectionEnd(); ++i)
      Merge(state.formats[static_cast<std::size_t>(i)], format, format.dwMask);
    // With an empty selection the loop above has no turns and this is the sole effect on formats:
    // the next typed text takes it.
    Merge(state.insertion, format, format.dwMask);
  } else {
    Merge(state.defaultFormat, format, format.dwMask);
  }
  Redraw(window);
}

void SetParaFormat(HWND window, const PARAFORMAT& format) {
  CRichEditState& state = Rich(window);
  if (!(format.dwMask & PFM_ALIGNMENT)) return;
  const int first = state.buffer.LineFromChar(state.buffer.SelectionStart());
  const int last = state.buffer.LineFromChar(state.buffer.SelectionEnd());
  // The line of the selection's end is included, even where the selection stops at its first
  // character. An empty selection changes the caret's line.
  for (int line = first; line <= last; ++line) state.alignments[static_cast<std::size_t>(line)] = format.wAlignment;
  Redraw(window);
}

// Everything the caller's callback hands in; false when it reported an error.
bool ReadStream(EDITSTREAM& stream, std::string& bytes) {
  std::vector<BYTE> block(static_cast<std::size_t>(kStreamBlock));
  for (;;) {
    LONG done = 0;
    stream.dwError = stream.pfnCallback(stream.dwCookie, block.data(), kStreamBlock, &done);
    if (stream.dwError || done <= 0) break;
    bytes.append(reinterpret_cast<const char*>(block.data()), static_cast<std::size_t>(std::min(done, kStreamBlock)));
  }
  return stream.dwError == 0;
}

// Hands the bytes to the caller's callback block by block; the bytes it took.
LRESULT WriteStream(EDITSTREAM& stream, std::string bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    LONG done = 0;
    // 5000 bytes go out as 4096 and then 904. If the callback takes fewer than offered, say 1000
    // of 4096, the next offer starts at byte 1000.
    const LONG size = static_cast<LONG>(std::min<std::size_t>(bytes.size() - written, kStreamBlock));
    stream.dwError = stream.pfnCallback(stream.dwCookie, reinterpret_cast<BYTE*>(bytes.data() + written), size, &done);
    if (stream.dwError || done <= 0) break;
    written += static_cast<std::size_t>(std::min(done, size));
  }
  return static_cast<LRESULT>(written);
}

bool IsRtf(const std::string& bytes) { return bytes.starts_with("{\\rtf"); }

// The document replaces the selection (or everything) with its formats; its paragraphs bring
// their alignments, the last one only where it fills its line.
void InsertDocument(HWND window, const controls::SRichDocument& document, bool selection) {
  const controls::CTextBuffer& before = Rich(window).buffer;
  const int at = selection ? before.SelectionStart() : 0;
  // The bytes of the old text that survive, counted now because the replacement moves the
  // selection. For 10 bytes with 2 to 5 selected, `at` is 2 and `kept` is 10 - 3 = 7.
  const std::size_t kept = selection ? before.Text().size() - static_cast<std::size_t>(before.SelectionEnd() - at) : 0;
  if (selection)
    SendMessage(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(document.text.c_str()));
  else
    SetWindowText(window, document.text.c_str());
  // Replacing the text can run a parent's notification handler, which may destroy the window. The
  // state is looked up again after this check for the same reason.
  if (!IsWindow(window)) return;
  CRichEditState& state = Rich(window);
  // What the limit let in.
  const std::size_t inserted = std::min(state.buffer.Text().size() - kept, document.formats.size());
  // TextChanged gave these bytes the caret's format; the document's formats replace it. The count
  // is the growth over the kept bytes: 11 bytes now and 7 kept make 4, even if the document had 6.
  std::copy_n(document.formats.begin(), inserted, state.formats.begin() + at);
  const std::size_t first = static_cast<std::size_t>(state.buffer.LineFromChar(at));
  const std::size_t last = static_cast<std::size_t>(state.buffer.LineFromChar(at + static_cast<int>(inserted)));
  for (std::size_t line = first; line <= last && line - first < document.alignments.size(); ++line) {
    const int start = state.buffer.LineIndex(static_cast<int>(line));
    // True when the line begins inside the insertion and ends with it. Inserting "abc" at position
    // 1 of "xy" gives start 0 < 1, so that line keeps its own alignment; inserted into an empty
    // line, it brings the document's.
    const bool filled = start >= at && start + state.buffer.LineLength(start) == at + static_cast<int>(inserted);
    if (line < last || filled) state.alignments[line] = document.alignments[line - first];
  }
  Redraw(window);
}

// The selection (or everything) as a document.
controls::SRichDocument DocumentOf(const CRichEditState& state, bool selection) {
  const int start = selection ? state.buffer.SelectionStart() : 0;
  const int end = selection ? state.buffer.SelectionEnd() : static_cast<int>(state.buffer.Text().size());
  controls::SRichDocument document;
  document.text = state.buffer.Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  document.formats.assign(state.formats.begin() + start, state.formats.begin() + end);
  document.alignments.assign(state.alignments.begin() + state.buffer.LineFromChar(start),
                             state.alignments.begin() + state.buffer.LineFromChar(end) + 1);
  return document;
}

// SF_TEXT, or SF_RTF, which reads data without the RTF signature as plain text.
LRESULT StreamIn(HWND window, WPARAM format, EDITSTREAM* stream) {
  if (!stream || !stream->pfnCallback) return 0;
  const WPARAM kind = format & 0xFF;
  if (kind != SF_TEXT && kind != SF_RTF) {
    stream->dwError = static_cast<DWORD>(-1);
    return 0;
  }
  std::string bytes;
  // The whole stream is collected before the text is touched, so a callback that reports an error
  // halfway does not leave half a document in the control.
  if (!ReadStream(*stream, bytes)) return 0;
  const bool selection = (format & SFF_SELECTION) != 0;
  if (kind == SF_RTF && IsRtf(bytes)) {
    InsertDocument(window, controls::ReadRtf(bytes, Rich(window).defaultFormat), selection);
  } else if (selection) {
    SendMessage(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(bytes.c_str()));
  } else {
    SetWindowText(window, bytes.c_str());
  }
  return static_cast<LRESULT>(bytes.size());
}

LRESULT StreamOut(HWND window, WPARAM format, EDITSTREAM* stream) {
  if (!stream || !stream->pfnCallback) return 0;
  const WPARAM kind = format & 0xFF;
  if (kind != SF_TEXT && kind != SF_RTF) {
    stream->dwError = static_cast<DWORD>(-1);
    return 0;
  }
  const controls::SRichDocument document = DocumentOf(Rich(window), (format & SFF_SELECTION) != 0);
  return WriteStream(*stream, kind == SF_RTF ? controls::WriteRtf(document) : document.text);
}

LRESULT TextRange(HWND window, TEXTRANGE* range) {
  if (!range || !range->lpstrText) return 0;
  const std::string& text = Rich(window).buffer.Text();
  const LONG size = static_cast<LONG>(text.size());
  const LONG first = std::clamp<LONG>(range->chrg.cpMin, 0, size);
  // A negative end means up to the end of the text, and an end before the start gives an empty
  // part: with 10 bytes, {4, -1} yields 6 bytes and {8, 3} yields 0.
  const LONG last = range->chrg.cpMax < 0 ? size : std::clamp<LONG>(range->chrg.cpMax, first, size);
  const std::string part = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
  // Writes one byte more than the returned length, the terminator; the caller's buffer must have
  // room for it.
  std::memcpy(range->lpstrText, part.c_str(), part.size() + 1);
  return static_cast<LRESULT>(part.size());
}

LRESULT RichMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CRichEditState& state = Rich(window);
  switch (message) {
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
        *range = CHARRANGE{state.buffer.SelectionStart(), state.buffer.SelectionEnd()};
      return 0;
    case EM_EXSETSEL: {
      const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
      if (range) state.buffer.SetSelection(range->cpMin, range->cpMax);
      return state.buffer.SelectionEnd();
    }
    case EM_EXLIMITTEXT:
      state.buffer.SetLimit(static_cast<int>(lParam));
      return 0;
    case EM_GETCHARFORMAT: {
      auto* format = reinterpret_cast<CHARFORMAT*>(lParam);
      if (!format) return 0;
      *format = wParam & SCF_SELECTION ? state.SelectionFormat() : state.defaultFormat;
      format->cbSize = sizeof(CHARFORMAT);
      return static_cast<LRESULT>(format->dwMask);
    }
    case EM_SETCHARFORMAT:
      if (!lParam) return FALSE;
      SetCharFormat(window, wParam, *reinterpret_cast<const CHARFORMAT*>(lParam));
      return TRUE;
    case EM_GETPARAFORMAT: {
      auto* format = reinterpret_cast<PARAFORMAT*>(lParam);
      if (!format) return 0;
      format->dwMask = PFM_ALIGNMENT;
      format->wAlignment = state.alignments[static_cast<std::size_t>(state.buffer.LineFromChar(state.buffer.SelectionStart()))];
      return PFM_ALIGNMENT;
    }
    case EM_SETPARAFORMAT:
      if (!lParam) return FALSE;
      SetParaFormat(window, *reinterpret_cast<const PARAFORMAT*>(lParam));
      return TRUE;
    case EM_SETEVENTMASK:
      return static_cast<LRESULT>(std::exchange(state.eventMask, static_cast<DWORD>(lParam)));
    case EM_GETEVENTMASK:
      return static_cast<LRESULT>(state.eventMask);
    case EM_SETBKGNDCOLOR: {
      const COLORREF previous = std::exchange(state.background, wParam ? CLR_DEFAULT : static_cast<COLORREF>(lParam));
      Redraw(window);  // after the change, which a backend reads as it redraws
      return static_cast<LRESULT>(previous);
    }
    case EM_STREAMIN:
      return StreamIn(window, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
      return StreamOut(window, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_GETTEXTRANGE:
      return TextRange(window, reinterpret_cast<TEXTRANGE*>(lParam));
    case EM_CANPASTE:
      return (wParam == 0 || wParam == CF_TEXT) && !(controls::Style(window) & ES_READONLY) && IsClipboardFormatAvailable(CF_TEXT);
    default:
      return EditProcedure(window, message, wParam, lParam);
  }
}

void NotifySelectionChange(HWND window) {
  const CRichEditState& state = Rich(window);
  SELCHANGE notice{};
  notice.chrg = CHARRANGE{state.buffer.SelectionStart(), state.buffer.SelectionEnd()};
  notice.seltyp = notice.chrg.cpMin == notice.chrg.cpMax ? SEL_EMPTY : SEL_TEXT;
  controls::NotifyParent(window, EN_SELCHANGE, notice.nmhdr);
}

}  // namespace

LRESULT RichEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) Rich(window);  // before the edit makes a state of its own
  CRichEditState& state = Rich(window);
  const std::pair<int, int> before{state.buffer.SelectionStart(), state.buffer.SelectionEnd()};
  const LRESULT result = RichMessage(window, message, wParam, lParam);
  if (!IsWindow(window) || message == WM_NCDESTROY) return result;
  CRichEditState& after = Rich(window);
  // The caret's neighbour format becomes the one typing writes, after a move.
  const std::pair<int, int> now{after.buffer.SelectionStart(), after.buffer.SelectionEnd()};
  if (now != before) {
    // With the caret at 5, formats[4] is taken over. At position 0 there is no neighbour and the
    // insertion format stays. WM_CHAR is left out so that a format set for typing survives the
    // keystrokes that use it.
    if (now.first > 0 && now.first <= static_cast<int>(after.formats.size()) && message != WM_CHAR)
      after.insertion = after.formats[static_cast<std::size_t>(now.first - 1)];
    if (after.eventMask & ENM_SELCHANGE) NotifySelectionChange(window);
  }
  return result;
}

// Answers FALSE for a null layout or a control whose state is not a rich edit's. Bytes of equal
// format are gathered into runs with an exclusive end: three plain bytes and two bold ones give 0
// to 3 and 3 to 5. Empty text gives no runs but still its alignments and background.
BOOL GetRichTextLayout(HWND control, SRichTextLayout* layout) {
  auto* state = dynamic_cast<CRichEditState*>(wincore::GetControlState(control));
  if (!state || !layout) return FALSE;
  layout->runs.clear();
  const std::vector<CHARFORMAT>& formats = state->formats;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (i == 0 || Agreeing(formats[i], formats[i - 1]) != kAllCharacterMasks)
      layout->runs.push_back(SRichTextRun{static_cast<LONG>(i), static_cast<LONG>(i), formats[i]});
    layout->runs.back().end = static_cast<LONG>(i + 1);
  }
  layout->alignments = state->alignments;
  layout->background = state->background;
  return TRUE;
}
