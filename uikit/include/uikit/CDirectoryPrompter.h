#pragma once
// The folder prompt: the desktop's folder dialog, starting on the default path when one is set.
// Only PromptSaveAs offers to make a new folder. UI thread only.
#include "mfc/CString.h"
#include "win32/Window.h"

class CDirectoryPrompter {
 public:
  CDirectoryPrompter() = default;
  CDirectoryPrompter(const CDirectoryPrompter&) = delete;
  CDirectoryPrompter& operator=(const CDirectoryPrompter&) = delete;
  virtual ~CDirectoryPrompter() = default;

  // An empty title shows "Browse...".
  void SetTitle(const char* title) { mTitle = title; }
  void SetDefaultPath(const char* path) { mDefaultPath = path; }
  const CString& GetDefaultPath() const { return mDefaultPath; }
  void EnableCreate(bool create) { mCreate = create; }
  // The folder chosen last, without a trailing '/'.
  const CString& GetPath() const { return mPath; }

  // EnableCreate(true), then Prompt.
  bool PromptSaveAs();
  // EnableCreate(false), then Prompt.
  bool PromptOpen();
  // True when a folder was chosen; a cancel leaves the path as it was.
  bool Prompt();

 private:
  static int SelectDefault(HWND dialog, UINT message, LPARAM, LPARAM prompter);

  CString mTitle;
  CString mDefaultPath;
  bool mCreate = false;
  CString mPath;
};
