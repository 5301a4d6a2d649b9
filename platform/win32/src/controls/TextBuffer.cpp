/*
 * Edits UTF-8 text held in one string, with a selection given by two ordered byte offsets that are
 * equal when there is only a caret. Both deletes go through ReplaceSelection, which applies the
 * limit, saves the undo snapshot and places the caret; they first stretch an empty selection over
 * one character. The line queries keep no index and count '\n' in the text on every call, so their
 * cost grows with its length.
 */
#include "TextBuffer.h"

#include <algorithm>
#include <utility>

namespace controls {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// UTF-8 continuation bytes have the top bits 10, so stepping back over them lands on the lead
// byte: in a text of C3 A9, offset 1 becomes 0. The end of the text counts as a boundary.
int CTextBuffer::Boundary(int position) const {
  int at = std::clamp(position, 0, static_cast<int>(mText.size()));
  while (at > 0 && at < static_cast<int>(mText.size()) && IsContinuation(mText[at])) --at;
  return at;
}

int CTextBuffer::NextCharacter(int position) const {
  int at = position;
  if (at >= static_cast<int>(mText.size())) return at;
  ++at;
  while (at < static_cast<int>(mText.size()) && IsContinuation(mText[at])) ++at;
  // A line break is one step.
  if (mText[position] == '\r' && at < static_cast<int>(mText.size()) && mText[at] == '\n') ++at;
  return at;
}

// Mirrors NextCharacter: in "a\r\nb", offset 3 goes to 1, over both bytes of the break.
int CTextBuffer::PreviousCharacter(int position) const {
  if (position <= 0) return 0;
  int at = position - 1;
  while (at > 0 && IsContinuation(mText[at])) --at;
  if (mText[at] == '\n' && at > 0 && mText[at - 1] == '\r') --at;
  return at;
}

void CTextBuffer::SetText(const std::string& text) {
  mText = text;
  mStart = mEnd = 0;
  mCanUndo = false;
  mModified = false;
}

void CTextBuffer::SetSelection(int start, int end) {
  if (start == -1) {
    mStart = mEnd;
    return;
  }
  const int size = static_cast<int>(mText.size());
  if (end < 0 || end > size) end = size;
  mStart = Boundary(std::min(start, end));
  mEnd = Boundary(std::max(start, end));
}

STextChange CTextBuffer::ReplaceSelection(const std::string& text, bool undoable) {
  std::string inserted = text;
  const int kept = static_cast<int>(mText.size()) - (mEnd - mStart);
  // With a limit of 5, 4 bytes of text and 1 of them selected, kept is 3 and room is 2, so "xyz"
  // goes in as "xy". When kept already exceeds the limit, room is 0 and the selection is still
  // removed.
  if (mLimit > 0 && kept + static_cast<int>(inserted.size()) > mLimit) {
    std::size_t room = static_cast<std::size_t>(std::max(mLimit - kept, 0));
    while (room > 0 && room < inserted.size() && IsContinuation(inserted[room])) --room;
    inserted.resize(std::min(room, inserted.size()));
  }
  const STextChange change{mStart, mEnd - mStart, static_cast<int>(inserted.size())};
  if (change.removed == 0 && change.inserted == 0) return change;
  if (undoable) {
    mUndoText = mText;
    mUndoStart = mStart;
    mUndoEnd = mEnd;
    mCanUndo = true;
  }
  mText.replace(static_cast<std::size_t>(mStart), static_cast<std::size_t>(change.removed), inserted);
  mStart = mEnd = mStart + change.inserted;
  mModified = true;
  return change;
}

// Because the two states are swapped, a second call redoes the change; that is why mCanUndo stays
// true.
bool CTextBuffer::Undo() {
  if (!mCanUndo) return false;
  std::swap(mText, mUndoText);
  std::swap(mStart, mUndoStart);
  std::swap(mEnd, mUndoEnd);
  mModified = true;
  return true;
}

STextChange CTextBuffer::DeleteBackward() {
  if (mStart == mEnd) mStart = PreviousCharacter(mStart);
  return ReplaceSelection("", true);
}

STextChange CTextBuffer::DeleteForward() {
  if (mStart == mEnd) mEnd = NextCharacter(mEnd);
  return ReplaceSelection("", true);
}

void CTextBuffer::MoveCaret(int virtualKey) {
  constexpr int kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kRight = 0x27;
  int caret = mEnd;
  if (virtualKey == kLeft) caret = mStart != mEnd ? mStart : PreviousCharacter(mStart);
  if (virtualKey == kRight) caret = mStart != mEnd ? mEnd : NextCharacter(mEnd);
  if (virtualKey == kHome) caret = LineIndex(LineFromChar(mEnd));
  if (virtualKey == kEnd) caret = LineIndex(LineFromChar(mEnd)) + LineLength(mEnd);
  mStart = mEnd = caret;
}

int CTextBuffer::LineCount() const {
  return 1 + static_cast<int>(std::count(mText.begin(), mText.end(), '\n'));
}

int CTextBuffer::LineIndex(int line) const {
  if (line < 0) line = LineFromChar(mEnd);
  int at = 0;
  for (int i = 0; i < line; ++i) {
    const std::size_t next = mText.find('\n', static_cast<std::size_t>(at));
    if (next == std::string::npos) return -1;
    at = static_cast<int>(next) + 1;
  }
  return at;
}

int CTextBuffer::LineFromChar(int position) const {
  if (position < 0) position = mEnd;
  position = std::min(position, static_cast<int>(mText.size()));
  return static_cast<int>(std::count(mText.begin(), mText.begin() + position, '\n'));
}

// For "ab\r\nc" and offset 0 the result is 2. A '\r' is left out only when a '\n' follows it, and
// the comparison with start keeps end - 1 from falling before an empty line.
int CTextBuffer::LineLength(int position) const {
  const int start = LineIndex(LineFromChar(position));
  std::size_t end = mText.find('\n', static_cast<std::size_t>(start));
  if (end == std::string::npos) end = mText.size();
  if (end > static_cast<std::size_t>(start) && mText[end - 1] == '\r' && end < mText.size()) --end;
  return static_cast<int>(end) - start;
}

}  // namespace controls
