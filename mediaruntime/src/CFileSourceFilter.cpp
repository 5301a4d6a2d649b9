/*
 * Reads a file by letting the graph builder choose and add a source filter for the path, so no
 * fixed class id is needed.
 */
#include "mediaruntime/CFileSourceFilter.h"

#include "RuntimeLog.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/CDirectShowGraph.h"

CFileSourceFilter::CFileSourceFilter(CDirectShowGraph* graph, const char* name) : CInputFilter(graph, name) {
  Describe(GUID_NULL, EPromptKind::kDirectX);
}

bool CFileSourceFilter::Create() {
  // Refuses to run twice: AddSourceFilter would overwrite the held pointer and lose its reference.
  if (mFilter) return false;
  IGraphBuilder* builder = mGraph ? mGraph->GetGraph() : nullptr;
  if (builder &&
      Succeeds(builder->AddSourceFilter(UStringBuffer::ToWide(mFilePath), UStringBuffer::ToWide(mName), &mFilter),
               "Create", "\"" + mName + "\" to read \"" + mFilePath + "\"") &&
      mFilter)
    return true;
  mFilter = nullptr;
  return false;
}
