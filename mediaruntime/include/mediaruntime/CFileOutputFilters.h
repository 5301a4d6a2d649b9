#pragma once
// The file-writing sets' output path, handed to the writer before anything is created.
#include "mediaruntime/CBufferedOutputFilters.h"
#include "mfc/CString.h"

class CFileOutputFilters : public CBufferedOutputFilters {
 public:
  using CBufferedOutputFilters::CBufferedOutputFilters;

  // Before Create.
  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // Gives the writer (when there is one) the path, then creates the chain.
  bool CreateFilters() override;

 protected:
  CString mFilePath;
};
