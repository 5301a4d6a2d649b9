#pragma once
// The platform's file writer behind the multiplexers; the file is new for each conversion.
#include "mediaruntime/CFileSinkFilter.h"

class CFileWriter : public CFileSinkFilter {
 public:
  CFileWriter(CDirectShowGraph* graph, const char* name);

  // Deletes the target first when it is a regular file (a missing one is no error; a link, a FIFO
  // or a device stays and is written through or in place), then creates as every file sink. A
  // target that a source of the graph reads is neither deleted nor written: false.
  bool Create() override;
};
