#pragma once
// The runtime's prompts in the toolkit's windows: errors in the error box, with the action button
// when the runtime offers one, and messages in a message box. The DirectShow application puts
// one in place while it runs.
#include "mediaruntime/UMediaPrompts.h"

class CDialogPrompter final : public CMediaPrompter {
 public:
  bool PromptError(const char* text, const char* action) override;
  void ShowMessage(const char* text) override;
};
