#pragma once
// What saving and loading through a prompt ask of the user; the file dialog answers it. Each
// question offers one filter: its pattern ("*.lxb") and its text ("Zelkin Lustrex List(*.lxb)").
#include "mfc/CString.h"

class CPersistFilePrompt {
 public:
  virtual ~CPersistFilePrompt() = default;

  // A file to write, typed or chosen; false when the user cancelled.
  virtual bool ChooseSaveFile(const char* pattern, const char* filterText, CString& path) = 0;
  // An existing file to read; false when the user cancelled.
  virtual bool ChooseOpenFile(const char* pattern, const char* filterText, CString& path) = 0;
  // Tells the user that the chosen file could not be written.
  virtual void ReportSaveFailure(const char* path) = 0;
};
