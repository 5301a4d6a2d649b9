#pragma once
// The program's own file sink, which writes its input to the named file (IFileSinkFilter), and
// the base of the other writers. It never writes over a file that a source of its own graph
// reads: on Linux an open input can be replaced or unlinked under the source, so a target that is
// the input under another spelling or through a link would destroy it.
#include "mediaruntime/COutputFilter.h"

class CFileSinkFilter : public COutputFilter {
 public:
  CFileSinkFilter(CDirectShowGraph* graph, const char* name);
  ~CFileSinkFilter() override;

  // The output file; set before Create.
  void SetFilePath(const char* path) { mFilePath = path; }
  const CString& GetFilePath() const { return mFilePath; }

  // Creates the filter and names the file to it. False (the filter kept until Release) when it
  // has no IFileSinkFilter or refuses the name; false before creating anything, with an error
  // shown, when the file is one a source of the graph reads.
  bool Create() override;
  // The file sink interface, then the pin and the filter.
  void Release() override;

 protected:
  // Whether the target is a file that a source filter of the graph reads (by device and inode);
  // says so to the user when it is.
  bool TargetIsAnInput() const;

  CString mFilePath;
  IFileSinkFilter* mFileSink = nullptr;  // one reference
};
