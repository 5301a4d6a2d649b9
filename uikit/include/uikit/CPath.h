#pragma once
// A path of the file system: a file (CFilePath) or a folder with what it holds (CDirectoryPath).
#include "mfc/CString.h"

class CPath {
 public:
  CPath() = default;
  explicit CPath(const char* path) : mFilePath(path) {}
  CPath(const CPath&) = delete;
  CPath& operator=(const CPath&) = delete;

  virtual bool IsDir() const { return false; }
  virtual ~CPath() = default;

  void SetFilePath(const char* path) { mFilePath = path; }
  CString& GetFilePath() { return mFilePath; }
  const CString& GetFilePath() const { return mFilePath; }

  // True when the path exists and is a folder (or a link to one).
  static bool IsDir(const char* path);

 private:
  CString mFilePath;
};
