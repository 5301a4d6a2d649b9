#pragma once
// The editing model of edit fields (edit controls, the edit of a drop-down combo box, rich
// edits): the text, the selection, the limit and one level of undo. Positions are byte offsets
// into the UTF-8 text, always moved onto character boundaries.
#include <string>

namespace controls {

// Where a change happened: `removed` bytes at `at` became `inserted` bytes.
struct STextChange {
  int at = 0;
  int removed = 0;
  int inserted = 0;
};

class CTextBuffer {
 public:
  const std::string& Text() const { return mText; }
  // Replaces everything; the caret goes to the start and the undo is forgotten.
  void SetText(const std::string& text);

  int SelectionStart() const { return mStart; }
  int SelectionEnd() const { return mEnd; }
  // A start of -1 removes the selection (the caret stays at its end); an end of -1 or past the
  // text means the end of the text. The ends are ordered.
  void SetSelection(int start, int end);

  // Replaces the selection; what does not fit the limit is cut (between characters). Returns
  // the change made.
  STextChange ReplaceSelection(const std::string& text, bool undoable);
  bool CanUndo() const { return mCanUndo; }
  // Swaps the text with the one before the last undoable change.
  bool Undo();
  void EmptyUndo() { mCanUndo = false; }

  // 0 means no limit.
  void SetLimit(int limit) { mLimit = limit; }
  int Limit() const { return mLimit; }
  bool Modified() const { return mModified; }
  void SetModified(bool modified) { mModified = modified; }

  // Backspace and Delete: the selection, or one character before or after the caret.
  STextChange DeleteBackward();
  STextChange DeleteForward();
  // Caret moves by character, to the start and end of the line.
  void MoveCaret(int virtualKey);

  int LineCount() const;
  // The offset where a line starts; -1 for a line past the last. Line -1: the caret's line.
  int LineIndex(int line) const;
  int LineFromChar(int position) const;
  // The length of the line holding `position`, without its line break.
  int LineLength(int position) const;

 private:
  int Boundary(int position) const;
  int NextCharacter(int position) const;
  int PreviousCharacter(int position) const;

  std::string mText;
  int mStart = 0;
  int mEnd = 0;
  int mLimit = 0;
  bool mModified = false;
  bool mCanUndo = false;
  std::string mUndoText;
  int mUndoStart = 0;
  int mUndoEnd = 0;
};

}  // namespace controls
