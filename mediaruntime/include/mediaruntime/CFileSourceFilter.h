#pragma once
// A file read through the source filter the graph chooses for it (AddSourceFilter).
#include "mediaruntime/CInputFilter.h"

class CFileSourceFilter : public CInputFilter {
 public:
  CFileSourceFilter(CDirectShowGraph* graph, const char* name);

  // The file; set before Create.
  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // Has the graph add its source for the file under the name. False when a filter is held
  // already, without a graph, or when the graph finds no source; never prompts.
  bool Create() override;

 protected:
  CString mFilePath;
};
