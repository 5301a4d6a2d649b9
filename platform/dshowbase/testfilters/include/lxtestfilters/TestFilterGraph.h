#pragma once
// A graph over the test filter module (and whatever other modules a suite registers), with the
// frame source and the counting sink at its ends and what the sink counted.
#include <vector>

#include "dshowtests/ModuleGraphTest.h"
#include "lxtestfilters/TestFilters.h"

class TestFilterGraph : public ModuleGraphTest {
 protected:
  // The frame source with that many frames and the counting sink, in the graph, not connected.
  void AddEnds(LONG frames) {
    mSource = Add(CLSID_LxTestFrameSource, u"Source");
    mSink = Add(CLSID_LxTestCountingSink, u"Sink");
    mSourceSettings = QueryAs<ILxTestFrameSource>(mSource.Get(), IID_ILxTestFrameSource);
    mSinkCounts = QueryAs<ILxTestCountingSink>(mSink.Get(), IID_ILxTestCountingSink);
    ASSERT_TRUE(mSourceSettings && mSinkCounts);
    ASSERT_EQ(mSourceSettings->SetFrameCount(frames), S_OK);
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
  // Objects of the class that the module has made so far.
  LONG Created(REFCLSID clsid) const {
    LONG created = -1;
    mSinkCounts->GetCreated(clsid, &created);
    return created;
  }

  TComPtr<IBaseFilter> mSource;
  TComPtr<IBaseFilter> mSink;
  TComPtr<ILxTestFrameSource> mSourceSettings;
  TComPtr<ILxTestCountingSink> mSinkCounts;
};
