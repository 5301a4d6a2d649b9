// What an output pin's samples reach: an output pin of the interface asked for, on a filter
// connected after it, through the filters between; nothing past an unconnected pin or a sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFilters.h"
#include "dshow/Codecs.h"
#include "dshowbase/UDownstream.h"

namespace {

// Answered by the marked filter's output pin only.
constexpr IID kMarker = MakeGuid("{5D0B7C3E-2A41-4F6B-9E58-1C7A3B90D412}");

class CMarkedOutputPin : public CTransformOutputPin {
 public:
  CMarkedOutputPin(LPCSTR objectName, CTransformFilter* filter, HRESULT* phr, LPCWSTR pinName)
      : CTransformOutputPin(objectName, filter, phr, pinName) {}
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == kMarker) return GetInterface(static_cast<IPin*>(this), object);
    return CTransformOutputPin::NonDelegatingQueryInterface(iid, object);
  }
};

// An inverting filter whose output answers the marker, as a compressor's answers its settings.
class CMarkedFilter : public CInvertFilter {
 public:
  CBasePin* GetPin(int n) override {
    if (!MakePins<CTransformInputPin, CMarkedOutputPin>(this, u"XForm In", u"XForm Out")) return nullptr;
    return PinAt(n);
  }
};

TEST(UDownstreamTest, AnOutputPinOfTheInterfaceIsFoundOnlyWhereTheSamplesReachIt) {
  const struct {
    const char* chain;  // after the push filter: i an inverting filter, m the marked one, s a sink
    bool found;
  } cases[] = {
      {"", false},   {"s", false},   {"i", false},  {"is", false}, {"m", true},
      {"ms", true},  {"ims", true},  {"iims", true}, {"iis", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("push ") + c.chain);
    const Held<CPushFilter> push(new CPushFilter);
    push->Pin().offered = {VideoType(MEDIASUBTYPE_RGB8)};
    std::vector<IBaseFilter*> filters;
    std::vector<std::pair<IPin*, IPin*>> connections;
    IPin* output = &push->Pin();
    for (const char kind : std::string(c.chain)) {
      CBaseFilter* filter = kind == 'i'   ? static_cast<CBaseFilter*>(new CInvertFilter)
                            : kind == 'm' ? static_cast<CBaseFilter*>(new CMarkedFilter)
                                          : static_cast<CBaseFilter*>(new CSinkFilter);
      filter->AddRef();
      filters.push_back(filter);
      IPin* input = filter->GetPin(0);
      ASSERT_EQ(ConnectPins(output, input), S_OK);
      connections.emplace_back(output, input);
      output = kind == 's' ? nullptr : filter->GetPin(1);
    }
    EXPECT_EQ(UDownstream::HasOutputPinWith(&push->Pin(), kMarker), c.found);
    EXPECT_FALSE(UDownstream::HasOutputPinWith(&push->Pin(), IID_IAMVideoCompression)) << "an interface none answers";
    for (const auto& [from, to] : connections) DisconnectPins(from, to);
    for (IBaseFilter* filter : filters) filter->Release();
  }
}

}  // namespace
