/*
 * Wraps a rich edit control with simple calls for character format, alignment and content. The
 * format setters fill a CHARFORMAT whose mask names what to change, and Apply gives it to the
 * selection and, on request, to the default format. Content travels through stream callbacks: the
 * control calls ReadHandle until the data ends, or AppendToHandle for each block it writes out.
 */
#include "uikit/CStyledEdit.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kTwipsPerPoint = 20;
constexpr char kRtfSignature[] = "{\\rtf";

// Reading a handle front to back, as much as the control asks for each time.
struct SReader {
  const CHandle& data;
  ULONG position;
};

// Gives the smaller of the size asked for and what is left. With 10 bytes left and 4096 asked for,
// it copies 10; the next call reports 0, which tells the control that the data has ended. A
// negative size counts as 0.
DWORD ReadHandle(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
  auto* reader = reinterpret_cast<SReader*>(cookie);
  const ULONG count = std::min<ULONG>(static_cast<ULONG>(std::max<LONG>(size, 0)), reader->data.GetSize() - reader->position);
  if (count) std::memcpy(buffer, reader->data.GetPtr(reader->position), count);
  reader->position += count;
  *done = static_cast<LONG>(count);
  return 0;
}

DWORD AppendToHandle(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done) {
  // The cookie is the target handle itself, and each block goes to its end, so the pieces join in
  // the order they come.
  reinterpret_cast<CHandle*>(cookie)->Append(buffer, static_cast<ULONG>(size));
  *done = size;
  return 0;
}

// The zeroed structure matters: fields outside the mask are ignored, and the setters fill in just
// those they name.
CHARFORMAT FormatOf(DWORD mask) {
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = mask;
  return format;
}

}  // namespace

BOOL CStyledEdit::PreCreateWindow(CREATESTRUCT& create) {
  // Trades the flat border for a sunken edge, so that the control does not get both.
  if (create.style & WS_BORDER) {
    create.style &= ~static_cast<LONG>(WS_BORDER);
    create.dwExStyle |= WS_EX_CLIENTEDGE;
  }
  return CRichEditCtrl::PreCreateWindow(create);
}

void CStyledEdit::Apply(CHARFORMAT& format, bool alsoDefault) {
  SetSelectionCharFormat(format);
  if (alsoDefault) SetDefaultCharFormat(format);
}

void CStyledEdit::SetFont(const LOGFONTA* font, bool alsoDefault) {
  if (!font) return;
  CHARFORMAT format = FormatOf(CFM_FACE | CFM_CHARSET);
  // One character less than the buffer holds is copied, and FormatOf has zeroed the rest, so a
  // long name still ends in a null.
  std::strncpy(format.szFaceName, font->lfFaceName, LF_FACESIZE - 1);
  format.bCharSet = font->lfCharSet;
  Apply(format, alsoDefault);
}

bool CStyledEdit::GetFont(CString& face, BYTE& charSet) const {
  CHARFORMAT format = FormatOf(0);
  // The returned mask names the attributes that are the same throughout the selection. With mixed
  // fonts a bit is missing, and face and charSet stay untouched.
  const DWORD valid = GetSelectionCharFormat(format);
  if ((valid & (CFM_FACE | CFM_CHARSET)) != (CFM_FACE | CFM_CHARSET)) return false;
  face = format.szFaceName;
  charSet = format.bCharSet;
  return true;
}

void CStyledEdit::SetSize(LONG points, bool alsoDefault) {
  CHARFORMAT format = FormatOf(CFM_SIZE);
  // The control measures height in twips, 20 to a point: 12 points become 240.
  format.yHeight = points * kTwipsPerPoint;
  Apply(format, alsoDefault);
}

LONG CStyledEdit::GetSize() const {
  CHARFORMAT format = FormatOf(0);
  GetSelectionCharFormat(format);
  // The division drops fractions, so 210 twips, which is 10.5 points, are reported as 10.
  return format.yHeight / kTwipsPerPoint;
}

// The mask says which attribute is touched and the effect gives its new state. Turning bold off
// sends CFM_BOLD with no effect bits, which leaves italic and underline alone.
void CStyledEdit::SetEffect(DWORD mask, DWORD effect, bool on, bool alsoDefault) {
  CHARFORMAT format = FormatOf(mask);
  format.dwEffects = on ? effect : 0;
  Apply(format, alsoDefault);
}

void CStyledEdit::SetBold(bool bold, bool alsoDefault) { SetEffect(CFM_BOLD, CFE_BOLD, bold, alsoDefault); }
void CStyledEdit::SetItalic(bool italic, bool alsoDefault) { SetEffect(CFM_ITALIC, CFE_ITALIC, italic, alsoDefault); }
void CStyledEdit::SetUnderline(bool underline, bool alsoDefault) {
  SetEffect(CFM_UNDERLINE, CFE_UNDERLINE, underline, alsoDefault);
}

bool CStyledEdit::HasEffect(DWORD effect) const {
  CHARFORMAT format = FormatOf(0);
  GetSelectionCharFormat(format);
  return (format.dwEffects & effect) != 0;
}

void CStyledEdit::SetAlignment(WORD alignment) {
  PARAFORMAT format{};
  format.dwMask = PFM_ALIGNMENT;
  format.wAlignment = alignment;
  SetParaFormat(format);
}

WORD CStyledEdit::GetAlignment() const {
  PARAFORMAT format{};
  format.dwMask = PFM_ALIGNMENT;
  GetParaFormat(format);
  return format.wAlignment;
}

void CStyledEdit::StreamFrom(const CHandle& data, WPARAM format) {
  // The reader can live on the stack because StreamIn returns only after the last callback.
  SReader reader{data, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reader), 0, &ReadHandle};
  StreamIn(static_cast<int>(format), stream);
}

void CStyledEdit::SetData(const CHandle& data) {
  // Five characters are compared but six bytes are required, so data that consists of the
  // signature alone is loaded as plain text.
  const bool rtf = data.GetSize() >= 6 && std::memcmp(data.GetBuffer(), kRtfSignature, 5) == 0;
  StreamFrom(data, rtf ? SF_RTF : SF_TEXT);
}

void CStyledEdit::AppendData(const CHandle& data, bool rtf) {
  const LONG end = GetWindowTextLength();
  // SFF_SELECTION replaces the selection, so an empty one at the end makes the new data follow the
  // old.
  SetSel(end, end);
  StreamFrom(data, (rtf ? SF_RTF : SF_TEXT) | SFF_SELECTION);
}

void CStyledEdit::GetData(CHandle& data, bool rtf) {
  // AppendToHandle only adds, so earlier content has to go first.
  data.Clean();
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&data), 0, &AppendToHandle};
  StreamOut(static_cast<int>(rtf ? SF_RTF : SF_TEXT), stream);
}
