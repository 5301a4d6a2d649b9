/*
 * Detects an output path that is also an input of the conversion. IsReadBySource asks the filters
 * of a graph in turn for their loaded file and compares it with the path; RefusesInputAsOutput
 * compares two paths directly and prompts on a match.
 */
#include "GraphSources.h"

#include <string>

#include "com/Runtime.h"
#include "dshow/Filters.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/TComRef.h"
#include "mediaruntime/UMediaPrompts.h"
#include "winkit/UFileUtils.h"

namespace {

// The file the filter loaded; empty when it is no file source or has none.
std::string LoadedFile(IBaseFilter* filter) {
  TComRef<IFileSourceFilter> source = QueryRef<IFileSourceFilter>(filter, IID_IFileSourceFilter);
  LPOLESTR name = nullptr;
  if (!source || FAILED(source->GetCurFile(&name, nullptr)) || !name) return {};
  std::string path = UStringBuffer::ToMultiByte(name);
  // The name belongs to the caller after GetCurFile and is freed once copied.
  CoTaskMemFree(name);
  return path;
}

}  // namespace

bool IsReadBySource(IFilterGraph* graph, const char* path) {
  TComRef<IEnumFilters> filters;
  if (!graph || !path || FAILED(graph->EnumFilters(filters.Receive())) || !filters) return false;
  IBaseFilter* filter = nullptr;
  ULONG fetched = 0;
  while (filters->Next(1, &filter, &fetched) == S_OK && fetched == 1 && filter) {
    // Takes over the reference from Next, so it is released before the next round and on the early
    // return.
    TComRef<IBaseFilter> held(filter);
    const std::string loaded = LoadedFile(filter);
    if (!loaded.empty() && UFileUtils::IsSameFile(path, loaded.c_str())) return true;
  }
  return false;
}

bool RefusesInputAsOutput(const char* input, const char* output) {
  if (!UFileUtils::IsSameFile(input, output)) return false;
  PromptInputAsOutput(output);
  return true;
}

void PromptInputAsOutput(const char* output) {
  UMediaPrompts::PromptError((std::string("Cannot write ") + output + ": it is an input of this conversion.").c_str(), nullptr);
}
