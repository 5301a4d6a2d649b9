#pragma once
// The file prompts: the desktop's save and open dialogs with the filters added, in the order
// added. A registry accessor, when given, keeps the 1-based filter index chosen last between
// prompts. The chosen files accumulate: a prompter used twice keeps the paths of both prompts.
// UI thread only.
#include <string>
#include <vector>

#include "mfc/CString.h"

class CRegistry;

class CFilePrompter {
 public:
  explicit CFilePrompter(CRegistry* registry = nullptr);
  CFilePrompter(const CFilePrompter&) = delete;
  CFilePrompter& operator=(const CFilePrompter&) = delete;
  virtual ~CFilePrompter() = default;

  // The name the save prompt starts with.
  void SetDefault(const char* name) { mDefaultName = name; }
  // A pattern that does not begin with '*' gets "*." in front ("avi" becomes "*.avi").
  void AddFilter(const char* pattern, const char* description);

  // "Save File": a name typed without an extension gets the selected filter's, and an existing
  // file is overwritten only after the user confirms. True when the user chose a file.
  bool PromptSaveAs();
  // "Open File": existing files only, several when `multiple`; "All Files" comes after the
  // filters added and is the one selected without a remembered choice. True when the user chose.
  bool PromptOpen(bool multiple);

  int GetSelectedCount() const { return static_cast<int>(mFiles.size()); }
  // The path of a chosen file, its extension in `extension`; empty outside the list.
  CString GetFile(int index, CString& extension) const;
  CString GetFile(int index) const {
    CString extension;
    return GetFile(index, extension);
  }

 private:
  struct SFilter {
    std::string pattern;
    std::string description;
  };
  struct SChosen {
    CString path;
    CString extension;
  };

  // Runs the dialog over `filters`, starting on filter `index`; the chosen files are added.
  bool Prompt(bool save, const std::vector<SFilter>& filters, DWORD index, DWORD flags, std::string name,
              std::size_t capacity);
  void Remember(DWORD index);
  DWORD RememberedIndex(DWORD fallback) const;

  CRegistry* mRegistry;
  std::vector<SFilter> mFilters;
  std::vector<SChosen> mFiles;
  CString mDefaultName;
};
