/*
 * Writes a graph's output to a file through IFileSinkFilter. Create first refuses, with a prompt,
 * a target that a source in the same graph is reading; then it makes the filter and sets the file
 * name on it.
 */
#include "mediaruntime/CFileSinkFilter.h"

#include "GraphSources.h"
#include "RuntimeLog.h"
#include "dshow/ClassIds.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/TComRef.h"
#include "mediaruntime/UMediaPrompts.h"

CFileSinkFilter::CFileSinkFilter(CDirectShowGraph* graph, const char* name) : COutputFilter(graph, name) {
  Describe(CLSID_FileSink, EPromptKind::kReinstall);
}

CFileSinkFilter::~CFileSinkFilter() { CFileSinkFilter::Release(); }

bool CFileSinkFilter::TargetIsAnInput() const {
  if (!mGraph || !IsReadBySource(mGraph->GetGraph(), mFilePath)) return false;
  PromptInputAsOutput(mFilePath);
  return true;
}

bool CFileSinkFilter::Create() {
  if (TargetIsAnInput() || !CDirectShowFilter::Create()) return false;
  // Queried only if not already held. A filter without the interface leaves the pointer null, and
  // Create returns false.
  if (!mFileSink) mFilter->QueryInterface(IID_IFileSinkFilter, reinterpret_cast<void**>(&mFileSink));
  return mFileSink && Succeeds(mFileSink->SetFileName(UStringBuffer::ToWide(mFilePath), nullptr), "Create",
                               "\"" + mName + "\" to write \"" + mFilePath + "\"");
}

void CFileSinkFilter::Release() {
  // Gives back the extra interface before the base class lets go of the filter it came from.
  ReleaseRef(mFileSink);
  COutputFilter::Release();
}
