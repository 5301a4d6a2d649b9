#pragma once
// A graph with the codecs module registered by lx-regsvr into a temporary registry, as the
// program's installation has it: filters made by class id, connected with ConnectDirect, run
// without a clock.
#include <gtest/gtest.h>

#include "TComPtr.h"
#include "UPins.h"
#include "com/Runtime.h"
#include "comtestsupport/Regsvr.h"
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "testsupport/TestFolders.h"

class CodecGraph : public ::testing::Test {
 protected:
  // Long enough for any clip here to decode; a run that does not end is a failure, not a hang.
  static constexpr LONG kEventWait = 60000;

  void SetUp() override {
    ASSERT_EQ(RunRegsvr(LX_REGSVR, {LX_CODECS}, mEnvironment.Config().File("regsvr.log")), 0);
    NewGraph();
  }
  void TearDown() override {
    if (mControl) mControl->Stop();
  }

  // A fresh graph in place of the one before, which goes with its filters; it runs without a
  // clock.
  void NewGraph() {
    NewGraphKeepingClock();
    QueryAs<IMediaFilter>(mGraph.Get(), IID_IMediaFilter)->SetSyncSource(nullptr);
  }
  // The same with the clock the graph chooses, as for playback.
  void NewGraphKeepingClock() {
    if (mControl) mControl->Stop();
    mControl = nullptr;
    mEvents = nullptr;
    mGraph = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2,
                               mGraph.ReceiveVoid()),
              S_OK);
    mControl = QueryAs<IMediaControl>(mGraph.Get(), IID_IMediaControl);
    mEvents = QueryAs<IMediaEventEx>(mGraph.Get(), IID_IMediaEventEx);
  }

  // A filter of the module by class id, added to the graph.
  TComPtr<IBaseFilter> Add(REFCLSID clsid, LPCWSTR name) {
    TComPtr<IBaseFilter> filter;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, filter.ReceiveVoid()), S_OK);
    if (filter) {
      EXPECT_EQ(mGraph->AddFilter(filter.Get(), name), S_OK);
    }
    return filter;
  }
  // A decoder DMO inside the DMO wrapper.
  TComPtr<IBaseFilter> AddDmo(REFCLSID dmo, REFGUID category, LPCWSTR name) {
    TComPtr<IBaseFilter> wrapper = Add(CLSID_DMOWrapperFilter, name);
    if (wrapper) {
      EXPECT_EQ(QueryAs<IDMOWrapperFilter>(wrapper.Get(), IID_IDMOWrapperFilter)->Init(dmo, category), S_OK);
    }
    return wrapper;
  }
  void AddOwn(IBaseFilter* filter, LPCWSTR name) { ASSERT_EQ(mGraph->AddFilter(filter, name), S_OK); }

  static IPin* Pin(IBaseFilter* filter, PIN_DIRECTION direction, size_t index = 0) {
    const std::vector<TComPtr<IPin>> pins = UPins::List(filter, direction);
    return index < pins.size() ? pins[index].Get() : nullptr;
  }
  HRESULT Connect(IBaseFilter* from, IBaseFilter* to) {
    return mGraph->ConnectDirect(Pin(from, PINDIR_OUTPUT), Pin(to, PINDIR_INPUT), nullptr);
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
  TComPtr<IFilterGraph2> mGraph;
  TComPtr<IMediaControl> mControl;
  TComPtr<IMediaEventEx> mEvents;
};
