#pragma once
// Turns a container type into its file input set, and tries a set on a file.
#include <memory>

#include "mediaruntime/CFileInputFilters.h"

class UFiltersUtils {
 public:
  UFiltersUtils() = delete;

  // A new set of the container's class on the graph, not yet created; null for a container
  // without a file input set.
  static std::unique_ptr<CFileInputFilters> CreateFileInputFilters(CDirectShowGraph* graph, ESplitterType type);
  // Sets the hints (a type of 1 leaves that stream out) and the file, then creates the set. On
  // failure the set is released: none of its filters stays in the graph. The caller keeps it.
  static bool TestRun(CFileInputFilters& set, const char* filePath, EVideoType videoType, EAudioType audioType);
  // CreateFileInputFilters, then TestRun: the created set, or null (a failed set is deleted).
  static std::unique_ptr<CFileInputFilters> TestFileInputFilters(CDirectShowGraph* graph, const char* filePath,
                                                                 ESplitterType type, EVideoType videoType,
                                                                 EAudioType audioType);
};
