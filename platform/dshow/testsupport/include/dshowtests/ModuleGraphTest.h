#pragma once
// A graph over filter modules that lx-regsvr registers into the registry of a temporary
// environment, as the program's installation has them: filters made by class id, connected pin
// to pin, and run without a clock (as fast as the filters go) unless a test keeps the graph's.
// The suites that stream through real modules derive from it; each defines LX_REGSVR.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TComPtr.h"
#include "UPins.h"
#include "com/Runtime.h"
#include "comtestsupport/Regsvr.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "dshow/Seeking.h"
#include "testsupport/TestFolders.h"

template <typename T>
TComPtr<T> CreateByClassId(REFCLSID clsid, REFIID iid, HRESULT* result = nullptr) {
  TComPtr<T> object;
  const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.ReceiveVoid());
  if (result) *result = created;
  return object;
}

class ModuleGraphTest : public ::testing::Test {
 protected:
  // Long enough for any run here to end; a run that does not is a failure, not a hang.
  static constexpr LONG kEventWait = 60000;

  void TearDown() override {
    if (mControl) mControl->Stop();
  }

  // lx-regsvr with the arguments (modules, or "-u" and modules), logging to the environment.
  int Regsvr(const std::vector<std::string>& arguments) {
    return RunRegsvr(LX_REGSVR, arguments, mEnvironment.Config().File("regsvr.log"));
  }
  // Registers each module, then makes a graph without a clock.
  void Register(const std::vector<std::string>& modules) {
    for (const std::string& module : modules) ASSERT_EQ(Regsvr({module}), 0) << module;
    NewGraph();
  }

  // A fresh graph without a clock in place of the one before, which goes with its filters.
  void NewGraph() {
    NewGraphKeepingClock();
    QueryAs<IMediaFilter>(mGraph.Get(), IID_IMediaFilter)->SetSyncSource(nullptr);
  }
  // The same with the clock the graph chooses, as for playback.
  void NewGraphKeepingClock() {
    if (mControl) mControl->Stop();
    mControl = nullptr;
    mEvents = nullptr;
    mSeeking = nullptr;
    mGraph = CreateByClassId<IFilterGraph2>(CLSID_FilterGraph, IID_IFilterGraph2);
    ASSERT_TRUE(mGraph);
    mControl = QueryAs<IMediaControl>(mGraph.Get(), IID_IMediaControl);
    mEvents = QueryAs<IMediaEventEx>(mGraph.Get(), IID_IMediaEventEx);
    mSeeking = QueryAs<IMediaSeeking>(mGraph.Get(), IID_IMediaSeeking);
  }

  // A filter of a registered module by class id, added to the graph under the name.
  TComPtr<IBaseFilter> Add(REFCLSID clsid, LPCWSTR name) {
    TComPtr<IBaseFilter> filter = CreateByClassId<IBaseFilter>(clsid, IID_IBaseFilter);
    EXPECT_TRUE(filter) << "made by class id";
    if (filter) {
      EXPECT_EQ(mGraph->AddFilter(filter.Get(), name), S_OK);
    }
    return filter;
  }

  // The filter's index-th pin of a direction; null when it has no such pin.
  static IPin* Pin(IBaseFilter* filter, PIN_DIRECTION direction, std::size_t index = 0) {
    const std::vector<TComPtr<IPin>> pins = UPins::List(filter, direction);
    return index < pins.size() ? pins[index].Get() : nullptr;
  }
  // Connects the first output of one filter to the first input of the next, directly.
  HRESULT Connect(IBaseFilter* from, IBaseFilter* to) {
    return mGraph->ConnectDirect(Pin(from, PINDIR_OUTPUT), Pin(to, PINDIR_INPUT), nullptr);
  }
  // Connects the filters in a chain, output pin to input pin.
  void Chain(const std::vector<IBaseFilter*>& filters) {
    for (std::size_t i = 0; i + 1 < filters.size(); ++i) ASSERT_EQ(Connect(filters[i], filters[i + 1]), S_OK) << "link " << i;
  }

  // The next event's code (0 when none came in time), its first parameter in *param1.
  LONG NextEvent(LONG_PTR* param1 = nullptr) {
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    if (FAILED(mEvents->GetEvent(&code, &first, &second, kEventWait))) return 0;
    mEvents->FreeEventParams(code, first, second);
    if (param1) *param1 = first;
    return code;
  }

  TestEnvironment mEnvironment;
  // Before the filters of the suites, so that it goes after them.
  TComPtr<IFilterGraph2> mGraph;
  TComPtr<IMediaControl> mControl;
  TComPtr<IMediaEventEx> mEvents;
  TComPtr<IMediaSeeking> mSeeking;
};
