#pragma once
// The few calls of GTK, beneath wxWidgets, that the toolkit does not wrap.
class wxChoice;

namespace toolkit {

// A drop-down list keeps its button enabled while it has no items, as a Windows combo box stays
// enabled and focusable (GTK would grey it out and refuse it the keyboard focus).
void KeepEnabledWhileEmpty(wxChoice* choice);

}  // namespace toolkit
