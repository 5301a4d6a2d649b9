#pragma once
// The files that the source filters of a graph read.
#include "dshow/Graph.h"

// Whether `path` names a file (by device and inode, so any spelling or hard link counts) that a
// filter of the graph answering IFileSourceFilter has loaded. False for a path that does not
// exist.
bool IsReadBySource(IFilterGraph* graph, const char* path);
