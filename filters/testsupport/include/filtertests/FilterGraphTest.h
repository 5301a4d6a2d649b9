#pragma once
// A graph over the test filter module and the system's own filter modules, all registered by
// lx-regsvr into the registry of a temporary environment and made by class id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TComPtr.h"
#include "com/Runtime.h"
#include "comtestsupport/Regsvr.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "dshow/Seeking.h"
#include "dshowbase/CMediaType.h"
#include "lxtestfilters/TestFilters.h"
#include "testsupport/TestFolders.h"
#include "win32/Time.h"

template <typename T>
TComPtr<T> CreateByClassId(REFCLSID clsid, REFIID iid, HRESULT* result = nullptr) {
  TComPtr<T> object;
  const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.ReceiveVoid());
  if (result) *result = created;
  return object;
}

// The filter's first pin of a direction.
inline TComPtr<IPin> PinOf(IBaseFilter* filter, PIN_DIRECTION direction) {
  TComPtr<IEnumPins> pins;
  if (!filter || FAILED(filter->EnumPins(pins.Receive()))) return nullptr;
  IPin* pin = nullptr;
  while (pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION its = PINDIR_INPUT;
    pin->QueryDirection(&its);
    auto held = TComPtr<IPin>::Adopt(pin);
    if (its == direction) return held;
  }
  return nullptr;
}

class FilterGraphTest : public ::testing::Test {
 protected:
  // Long enough for any run here to end; a run that does not is a failure, not a hang.
  static constexpr LONG kEventWait = 60000;

  // Registers the modules, then makes a graph without a clock (it runs as fast as it can).
  void Register(const std::vector<std::string>& modules) {
    for (const std::string& module : modules) ASSERT_EQ(Regsvr({module}), 0) << module;
    mGraph = CreateByClassId<IFilterGraph2>(CLSID_FilterGraph, IID_IFilterGraph2);
    ASSERT_TRUE(mGraph);
    mControl = QueryAs<IMediaControl>(mGraph.Get(), IID_IMediaControl);
    mEvents = QueryAs<IMediaEventEx>(mGraph.Get(), IID_IMediaEventEx);
    mSeeking = QueryAs<IMediaSeeking>(mGraph.Get(), IID_IMediaSeeking);
    QueryAs<IMediaFilter>(mGraph.Get(), IID_IMediaFilter)->SetSyncSource(nullptr);
  }
  void TearDown() override {
    if (mControl) mControl->Stop();
  }

  int Regsvr(const std::vector<std::string>& arguments) {
    return RunRegsvr(LX_REGSVR, arguments, mEnvironment.Config().File("regsvr.log"));
  }

  TComPtr<IBaseFilter> Add(REFCLSID clsid, LPCWSTR name) {
    TComPtr<IBaseFilter> filter = CreateByClassId<IBaseFilter>(clsid, IID_IBaseFilter);
    EXPECT_TRUE(filter) << "made by class id";
    if (filter) {
      EXPECT_EQ(mGraph->AddFilter(filter.Get(), name), S_OK);
    }
    return filter;
  }
  // The frame source, with frames of width x height each `frameTime` long, and the counting sink.
  void AddEnds(LONG frames, LONG width, LONG height, REFERENCE_TIME frameTime) {
    mSource = Add(CLSID_LxTestFrameSource, u"Source");
    mSink = Add(CLSID_LxTestCountingSink, u"Sink");
    mSourceSettings = QueryAs<ILxTestFrameSource>(mSource.Get(), IID_ILxTestFrameSource);
    mSinkCounts = QueryAs<ILxTestCountingSink>(mSink.Get(), IID_ILxTestCountingSink);
    ASSERT_TRUE(mSourceSettings && mSinkCounts);
    ASSERT_EQ(mSourceSettings->SetFrameCount(frames), S_OK);
    ASSERT_EQ(mSourceSettings->SetVideoFormat(width, height, frameTime), S_OK);
  }
  // Connects the filters in a chain, output pin to input pin.
  void Chain(const std::vector<IBaseFilter*>& filters) {
    for (std::size_t i = 0; i + 1 < filters.size(); ++i)
      ASSERT_EQ(mGraph->ConnectDirect(PinOf(filters[i], PINDIR_OUTPUT).Get(), PinOf(filters[i + 1], PINDIR_INPUT).Get(),
                                      nullptr),
                S_OK)
          << "link " << i;
  }

  LONG NextEvent() {
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    if (FAILED(mEvents->GetEvent(&code, &first, &second, kEventWait))) return 0;
    mEvents->FreeEventParams(code, first, second);
    return code;
  }
  SLxSinkCounts Counts() const {
    SLxSinkCounts counts{};
    mSinkCounts->GetCounts(&counts);
    return counts;
  }
  std::vector<SLxSinkSample> Samples() const {
    std::vector<SLxSinkSample> samples;
    SLxSinkSample sample{};
    for (LONG i = 0; mSinkCounts->GetSample(i, &sample) == S_OK; ++i) samples.push_back(sample);
    return samples;
  }
  // The type of the connection at the filter's pin of that direction.
  static CMediaType Connection(IBaseFilter* filter, PIN_DIRECTION direction) {
    CMediaType connected;
    AM_MEDIA_TYPE type{};
    const TComPtr<IPin> pin = PinOf(filter, direction);
    if (pin && pin->ConnectionMediaType(&type) == S_OK) {
      connected = type;
      FreeMediaType(type);
    }
    return connected;
  }
  void SeekTo(REFERENCE_TIME position) {
    ASSERT_EQ(mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
              S_OK);
  }

  TestEnvironment mEnvironment;
  TComPtr<IFilterGraph2> mGraph;
  TComPtr<IMediaControl> mControl;
  TComPtr<IMediaEventEx> mEvents;
  TComPtr<IMediaSeeking> mSeeking;
  TComPtr<IBaseFilter> mSource;
  TComPtr<IBaseFilter> mSink;
  TComPtr<ILxTestFrameSource> mSourceSettings;
  TComPtr<ILxTestCountingSink> mSinkCounts;
};
