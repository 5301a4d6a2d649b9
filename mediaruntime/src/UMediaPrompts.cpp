#include "mediaruntime/UMediaPrompts.h"

#include <cstdio>

namespace {

// Without a window to ask in, the user still finds the text in the program's error output.
class CStandardErrorPrompter final : public CMediaPrompter {
 public:
  bool PromptError(const char* text, const char*) override {
    ShowMessage(text);
    return false;
  }
  void ShowMessage(const char* text) override { std::fprintf(stderr, "%s\n", text ? text : ""); }
};

CStandardErrorPrompter sStandardError;
CMediaPrompter* sPrompter = &sStandardError;

}  // namespace

CMediaPrompter* UMediaPrompts::SetPrompter(CMediaPrompter* prompter) {
  CMediaPrompter* const previous = sPrompter == &sStandardError ? nullptr : sPrompter;
  sPrompter = prompter ? prompter : &sStandardError;
  return previous;
}

bool UMediaPrompts::PromptError(const char* text, const char* action) { return sPrompter->PromptError(text, action); }

void UMediaPrompts::ShowMessage(const char* text) { sPrompter->ShowMessage(text); }
