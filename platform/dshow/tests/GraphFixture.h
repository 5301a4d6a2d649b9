#pragma once
// A graph made by class id, with fake filters added under their names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFilter.h"
#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "dshow/Errors.h"
#include "dshow/Graph.h"
#include "testsupport/TestFolders.h"
#include "win32/CodePage.h"

class GraphFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2,
                               mGraph.ReceiveVoid()),
              S_OK);
  }

  // A fake filter with one pin of each listed direction, joined under its name.
  CFakeFilter* Add(const std::string& name, std::vector<PIN_DIRECTION> pins = {},
                   std::vector<GUID> subtypes = {MEDIASUBTYPE_YUY2}) {
    CFakeFilter* filter = Make(name, pins, subtypes);
    EXPECT_TRUE(SUCCEEDED(mGraph->AddFilter(filter, Utf8ToWide(name.c_str()).c_str()))) << name;
    return filter;
  }
  CFakeFilter* Make(const std::string& name, std::vector<PIN_DIRECTION> pins = {},
                    std::vector<GUID> subtypes = {MEDIASUBTYPE_YUY2}) {
    auto filter = TComPtr<CFakeFilter>::Adopt(new CFakeFilter(name, &mLog));
    for (PIN_DIRECTION direction : pins) filter->AddPin(direction == PINDIR_INPUT ? u"In" : u"Out", direction, subtypes);
    mFilters.push_back(filter);
    return filter.Get();
  }
  // Connects the two pins directly.
  HRESULT Join(CFakePin* output, CFakePin* input) { return mGraph->ConnectDirect(output, input, nullptr); }

  template <typename T>
  TComPtr<T> Graph(REFIID iid) {
    return QueryAs<T>(mGraph.Get(), iid);
  }
  // The log since the last call.
  CallLog TakeLog() { return std::exchange(mLog, {}); }

  TestEnvironment mEnvironment;
  CallLog mLog;
  std::vector<TComPtr<CFakeFilter>> mFilters;
  // Last, so it goes first and lets go of the filters before the fixture does.
  TComPtr<IFilterGraph2> mGraph;
};
