#pragma once
// The files that the source filters of a graph read, and whether two paths name one file.
#include "dshow/Graph.h"

// Whether `path` names a file (by device and inode, so any spelling or hard link counts) that a
// filter of the graph answering IFileSourceFilter has loaded. False for a path that does not
// exist.
bool IsReadBySource(IFilterGraph* graph, const char* path);

// Whether `output` names the file `input` names (UFileUtils::IsSameFile); if so the user is told through the
// prompts that the output cannot be written.
bool RefusesInputAsOutput(const char* input, const char* output);

// Tells the user, through the prompts, that `output` is not written: it is an input.
void PromptInputAsOutput(const char* output);
