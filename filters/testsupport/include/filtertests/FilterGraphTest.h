#pragma once
// A graph over the test filter module and the system's own filter modules, all registered by
// lx-regsvr into the registry of a temporary environment and made by class id.
#include <string>
#include <vector>

#include "dshowbase/CMediaType.h"
#include "lxtestfilters/TestFilterGraph.h"
#include "win32/Time.h"

// The filter's first pin of a direction.
inline TComPtr<IPin> PinOf(IBaseFilter* filter, PIN_DIRECTION direction) {
  if (!filter) return nullptr;
  const std::vector<TComPtr<IPin>> pins = UPins::List(filter, direction);
  return pins.empty() ? nullptr : pins.front();
}

class FilterGraphTest : public TestFilterGraph {
 protected:
  using TestFilterGraph::AddEnds;
  // The frame source, with frames of width x height each `frameTime` long, and the counting sink.
  void AddEnds(LONG frames, LONG width, LONG height, REFERENCE_TIME frameTime) {
    AddEnds(frames);
    ASSERT_EQ(mSourceSettings->SetVideoFormat(width, height, frameTime), S_OK);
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
};
