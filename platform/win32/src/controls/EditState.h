#pragma once
// The state of an edit control; a rich edit extends it with its formats and event mask.
#include "ControlSupport.h"
#include "TextBuffer.h"

namespace controls {

class CEditState : public wincore::CControlState {
 public:
  CTextBuffer buffer;

  // Whether this notification goes to the parent (a rich edit asks its event mask).
  virtual bool Notifies(WORD code) const { return true; }
  // After every change of the text, where it happened.
  virtual void TextChanged(const STextChange& change) {}
};

}  // namespace controls
