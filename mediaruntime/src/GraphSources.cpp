#include "GraphSources.h"

#include <sys/stat.h>

#include <string>

#include "TComRef.h"
#include "com/Runtime.h"
#include "dshow/Filters.h"
#include "enginebase/UStringBuffer.h"

namespace {

bool SameFile(const struct stat& target, const std::string& path) {
  struct stat other {};
  return stat(path.c_str(), &other) == 0 && other.st_dev == target.st_dev && other.st_ino == target.st_ino;
}

// The file the filter loaded; empty when it is no file source or has none.
std::string LoadedFile(IBaseFilter* filter) {
  TComRef<IFileSourceFilter> source = QueryRef<IFileSourceFilter>(filter, IID_IFileSourceFilter);
  LPOLESTR name = nullptr;
  if (!source || FAILED(source->GetCurFile(&name, nullptr)) || !name) return {};
  std::string path = UStringBuffer::ToMultiByte(name);
  CoTaskMemFree(name);
  return path;
}

}  // namespace

bool IsReadBySource(IFilterGraph* graph, const char* path) {
  struct stat target {};
  TComRef<IEnumFilters> filters;
  if (!graph || !path || stat(path, &target) != 0 || FAILED(graph->EnumFilters(filters.Receive())) || !filters)
    return false;
  IBaseFilter* filter = nullptr;
  ULONG fetched = 0;
  while (filters->Next(1, &filter, &fetched) == S_OK && fetched == 1 && filter) {
    TComRef<IBaseFilter> held(filter);
    const std::string loaded = LoadedFile(filter);
    if (!loaded.empty() && SameFile(target, loaded)) return true;
  }
  return false;
}
