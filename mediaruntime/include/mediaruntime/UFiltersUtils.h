#pragma once
// Turns a container type into its file input set, and tries a set on a file.
#include "mediaruntime/CFileInputFilters.h"

class UFiltersUtils {
 public:
  UFiltersUtils() = delete;

  // A new set of the container's class on the graph, not yet created; null for a container
  // without a file input set. The caller owns it.
  static CFileInputFilters* CreateFileInputFilters(CDirectShowGraph* graph, ESplitterType type);
  // Sets the hints (a type of 1 leaves that stream out) and the file, then creates the set. On
  // failure the set is released and deleted: the caller must not use it again.
  static bool TestRun(CFileInputFilters* set, const char* filePath, EVideoType videoType, EAudioType audioType);
  // CreateFileInputFilters, then TestRun: the created set, or null.
  static CFileInputFilters* TestFileInputFilters(CDirectShowGraph* graph, const char* filePath, ESplitterType type,
                                                 EVideoType videoType, EAudioType audioType);
};
