/*
 * Keeps an ini file's path, which CRegistry accessors reach through a shared pointer.
 */
#pragma once
// Names one ini file.
#include "mfc/CString.h"

class CIniProfile {
 public:
  CIniProfile() = default;
  CIniProfile(const CIniProfile&) = default;
  CIniProfile& operator=(const CIniProfile&) = default;
  virtual ~CIniProfile() = default;

  void SetIniFile(const char* path) { mIniFile = path; }
  // Writing through this reference changes the stored path.
  CString& GetInitFile() { return mIniFile; }

 private:
  CString mIniFile;
};
