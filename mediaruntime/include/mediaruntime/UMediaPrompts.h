#pragma once
// The runtime's few words to the user: the error box with an optional action button and the
// plain message box. The runtime asks through a prompter that the application (or a test) puts in
// place; until one is, the texts go to the standard error stream and no action is chosen.
class CMediaPrompter {
 public:
  virtual ~CMediaPrompter() = default;
  // The error box; true when the user chose the action. A null action offers no action button.
  virtual bool PromptError(const char* text, const char* action) = 0;
  // A message box with OK.
  virtual void ShowMessage(const char* text) = 0;
};

class UMediaPrompts {
 public:
  UMediaPrompts() = delete;

  // Puts a prompter in place (null: the standard error stream) and answers the one before. The
  // prompter is not owned. UI thread only, like the prompts.
  static CMediaPrompter* SetPrompter(CMediaPrompter* prompter);

  static bool PromptError(const char* text, const char* action);
  static void ShowMessage(const char* text);
};
