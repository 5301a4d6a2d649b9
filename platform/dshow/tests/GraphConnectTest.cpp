// Connect: directly, or through registered converters found by merit.
#include <map>

#include "GraphFixture.h"
#include "com/BuiltInClass.h"
#include "dshow/FilterMapper.h"

namespace {

// A converter from one video subtype to another, served as a built-in class and registered with
// the filter mapper.
struct SConverter {
  // Tells the converters apart both for creation and in the mapper, and is the key under which
  // sCreated counts.
  CLSID clsid;
  const char* name;
  GUID from;
  GUID to;
};

// These constants have static storage, which lets MakeConverter take them as template arguments by
// reference.
constexpr SConverter kYuy2ToRgb = {MakeGuid("{A1E0C6D2-5B3F-4E8A-9C71-2D4B6F8A0101}"), "YUY2 to RGB", MEDIASUBTYPE_YUY2,
                                   MEDIASUBTYPE_RGB24};
// The same conversion under another class id, so that merit alone decides between the two.
constexpr SConverter kYuy2ToRgbToo = {MakeGuid("{A1E0C6D2-5B3F-4E8A-9C71-2D4B6F8A0102}"), "YUY2 to RGB too",
                                      MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24};
// The first half of a route over UYVY. On its own it is a dead end for a sink that takes only
// RGB24.
constexpr SConverter kYuy2ToUyvy = {MakeGuid("{A1E0C6D2-5B3F-4E8A-9C71-2D4B6F8A0103}"), "YUY2 to UYVY",
                                    MEDIASUBTYPE_YUY2, MEDIASUBTYPE_UYVY};
constexpr SConverter kUyvyToRgb = {MakeGuid("{A1E0C6D2-5B3F-4E8A-9C71-2D4B6F8A0104}"), "UYVY to RGB",
                                   MEDIASUBTYPE_UYVY, MEDIASUBTYPE_RGB24};

// How often each converter was created. A key appears with the first creation, so an empty map
// means that none was made, not even for a trial.
std::map<CLSID, int> sCreated;

// A creation function is not told which class is wanted, so the converter is a template argument
// and each one gets a function of its own.
template <const SConverter& kConverter>
HRESULT MakeConverter(IUnknown*, REFIID iid, void** object) {
  ++sCreated[kConverter.clsid];
  auto filter = TComPtr<CFakeFilter>::Adopt(new CFakeFilter(kConverter.name, nullptr));
  filter->AddPin(u"In", PINDIR_INPUT, {kConverter.from});
  filter->AddPin(u"Out", PINDIR_OUTPUT, {kConverter.to});
  return filter->QueryInterface(iid, object);
}

// Every converter is creatable; which are registered, and with what merit, is up to each case.
class GraphConnectTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    // The counts are static and would otherwise carry over from the test before.
    sCreated.clear();
    ASSERT_EQ(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                               mMapper.ReceiveVoid()),
              S_OK);
  }

  // Describes the converter to the mapper with one input and one output pin, each of one video
  // subtype, so the graph can match it by type without creating it. The arrays are locals and end
  // with this call.
  void Register(const SConverter& converter, DWORD merit) {
    const REGPINTYPES in[] = {{&MEDIATYPE_Video, &converter.from}};
    const REGPINTYPES out[] = {{&MEDIATYPE_Video, &converter.to}};
    // The second flag is bOutput, which alone tells the graph which way the converter works.
    const REGFILTERPINS pins[] = {
        {const_cast<LPWSTR>(u"In"), FALSE, FALSE, FALSE, FALSE, nullptr, nullptr, 1, in},
        {const_cast<LPWSTR>(u"Out"), FALSE, TRUE, FALSE, FALSE, nullptr, nullptr, 1, out},
    };
    // Version 1 of the record goes with an array of REGFILTERPINS, here two of them.
    const REGFILTER2 record = {1, merit, 2, pins};
    ASSERT_EQ(mMapper->RegisterFilter(converter.clsid, Utf8ToWide(converter.name).c_str(), nullptr, nullptr, nullptr,
                                      &record),
              S_OK);
  }

  // The names of the graph's filters in join order.
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    TComPtr<IEnumFilters> filters;
    mGraph->EnumFilters(filters.Receive());
    TComPtr<IBaseFilter> filter;
    while (filters->Next(1, filter.Receive(), nullptr) == S_OK) {
      FILTER_INFO info{};
      filter->QueryFilterInfo(&info);
      // QueryFilterInfo adds a reference to the graph it returns; keeping it would hold the graph
      // alive past the test.
      if (info.pGraph) info.pGraph->Release();
      names.push_back(info.achName);
    }
    return names;
  }

  const StBuiltInClass mYuy2ToRgb{kYuy2ToRgb.clsid, MakeConverter<kYuy2ToRgb>};
  const StBuiltInClass mYuy2ToRgbToo{kYuy2ToRgbToo.clsid, MakeConverter<kYuy2ToRgbToo>};
  const StBuiltInClass mYuy2ToUyvy{kYuy2ToUyvy.clsid, MakeConverter<kYuy2ToUyvy>};
  const StBuiltInClass mUyvyToRgb{kUyvyToRgb.clsid, MakeConverter<kUyvyToRgb>};
  TComPtr<IFilterMapper2> mMapper;
};

TEST_F(GraphConnectTest, PinsThatAgreeConnectDirectly) {
  // A bait: even a converter of high merit must not be created when the pins agree by themselves.
  Register(kYuy2ToRgb, MERIT_PREFERRED);
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_YUY2});
  EXPECT_EQ(mGraph->Connect(source->Pin(0), sink->Pin(0)), S_OK);
  EXPECT_TRUE(sCreated.empty());
  // The failure is passed on at once instead of starting a search for converters.
  EXPECT_EQ(mGraph->Connect(source->Pin(0), sink->Pin(0)), VFW_E_ALREADY_CONNECTED) << "no converter mends that";
  EXPECT_TRUE(sCreated.empty());
}

TEST_F(GraphConnectTest, TheConverterOfBestMeritGoesBetween) {
  // The one of lower merit is registered first, so the order of registration cannot produce the
  // expected choice.
  Register(kYuy2ToRgbToo, MERIT_UNLIKELY);
  Register(kYuy2ToRgb, MERIT_NORMAL);
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_RGB24});
  ASSERT_EQ(mGraph->Connect(source->Pin(0), sink->Pin(0)), S_OK);
  // The converter comes last because it joined during Connect, after the two filters added here.
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"source", u"sink", u"YUY2 to RGB"})) << "under its registered name";
  EXPECT_EQ(sCreated, (std::map<CLSID, int>{{kYuy2ToRgb.clsid, 1}}));
  EXPECT_EQ(source->Pin(0)->ConnectedSubtype(), MEDIASUBTYPE_YUY2);
  EXPECT_EQ(sink->Pin(0)->ConnectedSubtype(), MEDIASUBTYPE_RGB24);
}

TEST_F(GraphConnectTest, AConverterThatLeadsNowhereIsTakenOutAgain) {
  // This one has the higher merit and takes the source's YUY2, so it is tried first. It gives
  // UYVY, which nothing registered here turns into RGB24, and the graph has to go back and try the
  // next.
  Register(kYuy2ToUyvy, MERIT_PREFERRED);
  Register(kYuy2ToRgb, MERIT_NORMAL);
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_RGB24});
  // Counted after the source and the sink exist, so the difference is converters only: two are
  // created and one remains.
  const int alive = CFakeFilter::sAlive;
  ASSERT_EQ(mGraph->Connect(source->Pin(0), sink->Pin(0)), S_OK);
  EXPECT_EQ(sCreated, (std::map<CLSID, int>{{kYuy2ToUyvy.clsid, 1}, {kYuy2ToRgb.clsid, 1}})) << "tried first";
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"source", u"sink", u"YUY2 to RGB"}));
  EXPECT_EQ(CFakeFilter::sAlive, alive + 1) << "the one taken out was released";
}

TEST_F(GraphConnectTest, ConvertersChain) {
  // Neither converter joins the two pins alone. The first takes YUY2 and leaves UYVY to be
  // connected to the sink, which the second one does; they therefore join in the order the data
  // would flow.
  Register(kYuy2ToUyvy, MERIT_NORMAL);
  Register(kUyvyToRgb, MERIT_NORMAL);
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_RGB24});
  ASSERT_EQ(mGraph->Connect(source->Pin(0), sink->Pin(0)), S_OK);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"source", u"sink", u"YUY2 to UYVY", u"UYVY to RGB"}));
}

TEST_F(GraphConnectTest, FiltersNotToBeUsedAreNeverTaken) {
  Register(kYuy2ToRgb, MERIT_DO_NOT_USE);
  // One converter sits exactly at the limit and one just below, so the merit must be above
  // MERIT_DO_NOT_USE to be considered.
  Register(kYuy2ToRgbToo, MERIT_DO_NOT_USE - 1);
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_RGB24});
  EXPECT_EQ(mGraph->Connect(source->Pin(0), sink->Pin(0)), VFW_E_CANNOT_CONNECT);
  EXPECT_TRUE(sCreated.empty()) << "not even made to be tried";
  // A Connect that fails leaves the graph as it was, with no added filter and the source pin still
  // free.
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"source", u"sink"}));
  EXPECT_FALSE(source->Pin(0)->IsConnected());
}

}  // namespace
