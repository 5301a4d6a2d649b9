#pragma once
// The filters of a graph with their unique names, in the order they joined. Not locked: the graph
// manager guards it.
#include <string>
#include <vector>

#include "TComPtr.h"
#include "dshow/Filters.h"

class CGraphFilters {
 public:
  bool Contains(IBaseFilter* filter) const;
  // Null when no filter has exactly this name.
  IBaseFilter* Find(const std::u16string& name) const;
  // The wanted name when it is free, else the first free one of "<name> 0001", "<name> 0002" ...;
  // names are cut to fit FILTER_INFO. A null or empty wish is "Filter".
  std::u16string UniqueName(LPCWSTR wanted) const;

  // The list holds a reference to each filter.
  void Add(IBaseFilter* filter, std::u16string name);
  void Remove(IBaseFilter* filter);

  std::vector<TComPtr<IBaseFilter>> InJoinOrder() const;
  // Every filter after the filters downstream of it, so renderers come first and sources last.
  std::vector<TComPtr<IBaseFilter>> DownstreamFirst() const;
  // Renderers and writers: filters with a connected input and no output pin, or that say they
  // render. Their end of stream completes a run.
  std::vector<TComPtr<IBaseFilter>> Renderers() const;
  bool Empty() const { return mFilters.empty(); }

  // Counts every change of the set, for enumerators that must notice one.
  unsigned Version() const { return mVersion; }

 private:
  struct SEntry {
    TComPtr<IBaseFilter> filter;
    std::u16string name;
  };

  std::vector<SEntry> mFilters;
  unsigned mVersion = 0;
};
