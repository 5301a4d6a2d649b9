#pragma once
// A wrapper of one filter fixed by its class id: most wrappers of the platform's and the
// program's filters are nothing more. The class id, the prompt shown when the filter cannot be
// created and, for a DMO codec, its category are set at construction; the base gives the pins.
#include "mediaruntime/CDirectShowFilter.h"

template <typename Base, const CLSID& ClassId, EPromptKind Prompt, const GUID& DmoCategory = GUID_NULL>
class TFixedFilter : public Base {
 public:
  TFixedFilter(CDirectShowGraph* graph, const char* name) : Base(graph, name) {
    this->Describe(ClassId, Prompt, DmoCategory);
  }
};
