/*
 * Has the AVI splitter's mStreamOutPin use the tag "Stream", with index -1.
 */
#include "mediaruntime/SplitterWrappers.h"

CAviSplitter::CAviSplitter(CDirectShowGraph* graph, const char* name) : TFixedFilter(graph, name) {
  mStreamOutPin->SetIndex(-1);
  mStreamOutPin->SearchTag("Stream", true);
}
