/*
 * Runs an open or save folder prompt and leaves chosen untouched when the prompt returns false.
 */
#include "mediaui/UPathPrompts.h"

#include "uikit/CDirectoryPrompter.h"

bool UPathPrompts::PromptFolder(bool open, const char* start, CString& chosen) {
  CDirectoryPrompter prompter;
  prompter.SetDefaultPath(start);
  if (!(open ? prompter.PromptOpen() : prompter.PromptSaveAs())) return false;
  chosen = prompter.GetPath();
  return true;
}
