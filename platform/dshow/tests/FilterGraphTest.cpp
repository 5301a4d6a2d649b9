/*
 * Drives the graph manager through its COM interfaces with fake filters and checks both the
 * returned codes and what the fakes ended up with. Add puts a new filter into the graph, while
 * Make leaves it outside so that a test can add it under a name of its own or use it as a
 * stranger; Join then connects two pins. The file source and video window tests plug small COM
 * objects into a fake filter through Answers, so the graph finds them by QueryInterface as it
 * would on a real filter. The reader keeps its record in static members that outlive a test, so a
 * test that changes its result has to set it back.
 */
#include <algorithm>

#include "GraphFixture.h"
#include "com/BuiltInClass.h"
#include "dshow/ClassIds.h"
#include "dshow/Video.h"
#include "win32/Error.h"

namespace {

using FilterGraphTest = GraphFixture;

// A taken name gets a space and a four-digit number, and the answer is a success code, so the
// filter is in the graph although the result is not S_OK.
TEST_F(FilterGraphTest, FiltersJoinUnderUniqueNames) {
  CFakeFilter* first = Add("Decoder");
  EXPECT_EQ(first->JoinedName(), u"Decoder");
  EXPECT_EQ(first->Graph(), Graph<IFilterGraph>(IID_IFilterGraph).Get()) << "the graph tells the filter";

  CFakeFilter* second = Make("second");
  EXPECT_EQ(mGraph->AddFilter(second, u"Decoder"), VFW_S_DUPLICATE_NAME);
  EXPECT_EQ(second->JoinedName(), u"Decoder 0001");
  CFakeFilter* third = Make("third");
  EXPECT_EQ(mGraph->AddFilter(third, u"Decoder"), VFW_S_DUPLICATE_NAME);
  EXPECT_EQ(third->JoinedName(), u"Decoder 0002");
  // Only the bare name is freed here; "Decoder 0001" and "Decoder 0002" are still in use. The
  // fourth filter gets "Decoder" because the graph looks for real clashes and does not just keep
  // counting.
  ASSERT_EQ(mGraph->RemoveFilter(first), S_OK);
  CFakeFilter* fourth = Make("fourth");
  EXPECT_EQ(mGraph->AddFilter(fourth, u"Decoder"), S_OK) << "the name is free again";

  const std::u16string longName(200, u'x');
  CFakeFilter* longOne = Make("long");
  EXPECT_EQ(mGraph->AddFilter(longOne, longName.c_str()), VFW_S_DUPLICATE_NAME) << "cut to fit FILTER_INFO";
  // MAX_FILTER_NAME is 128 and counts the terminator, so 127 of the 200 characters are kept.
  EXPECT_EQ(longOne->JoinedName(), longName.substr(0, MAX_FILTER_NAME - 1));
  CFakeFilter* longTwo = Make("long two");
  mGraph->AddFilter(longTwo, longName.c_str());
  // The name is cut further to make room for the number: 122 characters and the five of " 0001"
  // make 127, plus the terminator. Numbering the name first and cutting afterwards would lose the
  // number and leave two equal names.
  EXPECT_EQ(longTwo->JoinedName(), longName.substr(0, MAX_FILTER_NAME - 6) + u" 0001");
  CFakeFilter* unnamed = Make("unnamed");
  EXPECT_EQ(mGraph->AddFilter(unnamed, nullptr), S_OK) << "no name was asked for";
  EXPECT_EQ(unnamed->JoinedName(), u"Filter");

  // The second filter is still a member as "Decoder 0001", so asking for a free name does not
  // help.
  EXPECT_EQ(mGraph->AddFilter(second, u"Again"), E_INVALIDARG) << "a filter joins once";
  EXPECT_EQ(mGraph->AddFilter(nullptr, u"None"), E_POINTER);

  TComPtr<IBaseFilter> found;
  EXPECT_EQ(mGraph->FindFilterByName(u"Decoder 0002", found.Receive()), S_OK);
  EXPECT_EQ(found.Get(), static_cast<IBaseFilter*>(third));
  // Only the case differs from the name found above. The pointer still holds the third filter
  // before this call, and a search that fails has to leave it empty.
  EXPECT_EQ(mGraph->FindFilterByName(u"decoder 0002", found.Receive()), VFW_E_NOT_FOUND);
  EXPECT_FALSE(found);
}

TEST_F(FilterGraphTest, EnumerationFollowsJoinOrderAndNoticesChanges) {
  CFakeFilter* a = Add("a");
  CFakeFilter* b = Add("b");
  TComPtr<IEnumFilters> filters;
  ASSERT_EQ(mGraph->EnumFilters(filters.Receive()), S_OK);
  IBaseFilter* got[3] = {};
  ULONG fetched = 0;
  // Asking for more than is left gives S_FALSE, and the count tells how many slots hold a filter:
  // two of three here.
  EXPECT_EQ(filters->Next(3, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(got[0], static_cast<IBaseFilter*>(a));
  EXPECT_EQ(got[1], static_cast<IBaseFilter*>(b));
  // Next hands out a reference with each pointer; one that is not released would keep its filter
  // alive after the test.
  for (ULONG i = 0; i < fetched; ++i) got[i]->Release();

  Add("c");
  filters->Reset();
  // The count may be null when a single filter is asked for. This fetches "a" again, as Reset also
  // goes back to the start.
  ASSERT_EQ(filters->Next(1, got, nullptr), S_OK) << "Reset takes the new set";
  got[0]->Release();
  mGraph->RemoveFilter(a);
  // The removal makes the enumerator's set stale, and it says so instead of going on to "b". The
  // count still held 2 from the first call, so the 0 below shows that it is written on failure
  // too.
  EXPECT_EQ(filters->Next(1, got, &fetched), VFW_E_ENUM_OUT_OF_SYNC);
  EXPECT_EQ(fetched, 0u);
}

TEST_F(FilterGraphTest, RemovingAFilterBreaksBothSidesOfItsConnections) {
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT});
  ASSERT_EQ(Join(source->Pin(0), sink->Pin(0)), S_OK);
  // The sink is used after it has left the graph, which works because the fixture holds a
  // reference of its own.
  EXPECT_EQ(mGraph->RemoveFilter(sink), S_OK);
  EXPECT_FALSE(source->Pin(0)->IsConnected());
  EXPECT_FALSE(sink->Pin(0)->IsConnected());
  EXPECT_EQ(sink->Graph(), nullptr) << "the filter left the graph";
  EXPECT_EQ(mGraph->RemoveFilter(sink), VFW_E_NOT_FOUND);

  CFakeFilter* running = Add("running", {PINDIR_INPUT});
  ASSERT_EQ(Join(source->Pin(0), running->Pin(0)), S_OK);
  ASSERT_EQ(Graph<IMediaControl>(IID_IMediaControl)->Run(), S_OK);
  // A refused removal must leave nothing half done: the checks below find the filter still
  // running, connected and in the graph. After Stop the same call succeeds.
  EXPECT_EQ(mGraph->RemoveFilter(running), VFW_E_NOT_STOPPED) << "its upstream pin cannot disconnect while running";
  EXPECT_EQ(running->State(), State_Running);
  EXPECT_TRUE(source->Pin(0)->IsConnected());
  EXPECT_EQ(running->Graph(), mGraph.Get());
  ASSERT_EQ(Graph<IMediaControl>(IID_IMediaControl)->Stop(), S_OK);
  ASSERT_EQ(mGraph->RemoveFilter(running), S_OK);
  EXPECT_FALSE(source->Pin(0)->IsConnected());
}

TEST_F(FilterGraphTest, ReleasingTheGraphLetsGoOfConnectedFilters) {
  // sAlive counts the fake filters of the whole program, so the test compares with the count at
  // its start and not with zero.
  const int before = CFakeFilter::sAlive;
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT});
  ASSERT_EQ(Join(source->Pin(0), sink->Pin(0)), S_OK);
  ASSERT_EQ(Graph<IMediaControl>(IID_IMediaControl)->Run(), S_OK);
  // The fixture's references go first, so that the graph and the connections are the last to hold
  // the filters. The graph is then released while running, and must stop the filters before it can
  // break their pins apart.
  mFilters.clear();
  mGraph = nullptr;
  EXPECT_EQ(CFakeFilter::sAlive, before) << "connected pins hold their peers until the graph breaks them";
}

TEST_F(FilterGraphTest, ConnectDirectChecksThePinsAndPassesTheType) {
  // The two pins list the same types in opposite order, and RGB24 is the source's second choice.
  // If the graph ignored the type it is given below, the connection would not reliably end up with
  // RGB24.
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_RGB24, MEDIASUBTYPE_YUY2});
  CFakeFilter* outsider = Make("outsider", {PINDIR_INPUT});
  CFakeFilter* uyvySink = Add("uyvy", {PINDIR_INPUT}, {MEDIASUBTYPE_UYVY});
  const AM_MEDIA_TYPE uyvy = VideoType(MEDIASUBTYPE_UYVY);
  const struct {
    const char* what;
    IPin* output;
    IPin* input;
    const AM_MEDIA_TYPE* type;
    HRESULT expected;
  } refusals[] = {
      {"no output pin", nullptr, sink->Pin(0), nullptr, E_POINTER},
      {"a pin outside the graph", source->Pin(0), outsider->Pin(0), nullptr, VFW_E_NOT_IN_GRAPH},
      {"pins the wrong way round", sink->Pin(0), source->Pin(0), nullptr, VFW_E_INVALID_DIRECTION},
      {"no type in common", source->Pin(0), uyvySink->Pin(0), nullptr, VFW_E_NO_ACCEPTABLE_TYPES},
      {"a type the input refuses", source->Pin(0), sink->Pin(0), &uyvy, VFW_E_NO_ACCEPTABLE_TYPES},
  };
  // A refusal has to leave the source pin free, or the following rows would fail for being
  // connected already and not for their own reason.
  for (const auto& c : refusals) {
    EXPECT_EQ(mGraph->ConnectDirect(c.output, c.input, c.type), c.expected) << c.what;
    EXPECT_FALSE(source->Pin(0)->IsConnected()) << c.what;
  }
  const AM_MEDIA_TYPE rgb = VideoType(MEDIASUBTYPE_RGB24);
  ASSERT_EQ(mGraph->ConnectDirect(source->Pin(0), sink->Pin(0), &rgb), S_OK);
  EXPECT_EQ(sink->Pin(0)->ConnectedSubtype(), MEDIASUBTYPE_RGB24) << "exactly the type given";
  EXPECT_EQ(mGraph->ConnectDirect(source->Pin(0), sink->Pin(0), nullptr), VFW_E_ALREADY_CONNECTED);
}

TEST_F(FilterGraphTest, DisconnectBreaksOneSideAndReconnectNegotiatesAgain) {
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT}, {MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT}, {MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24});
  const AM_MEDIA_TYPE rgb = VideoType(MEDIASUBTYPE_RGB24);
  ASSERT_EQ(mGraph->ConnectDirect(source->Pin(0), sink->Pin(0), &rgb), S_OK);

  // The graph is given the input pin and finds the output through the connection. The RGB24 asked
  // for earlier is not remembered: with no type given, the pins negotiate from the start and
  // settle on YUY2.
  EXPECT_EQ(mGraph->Reconnect(sink->Pin(0)), S_OK) << "from either side";
  EXPECT_EQ(sink->Pin(0)->ConnectedSubtype(), MEDIASUBTYPE_YUY2) << "the first type both take now";
  EXPECT_EQ(mGraph->ReconnectEx(source->Pin(0), &rgb), S_OK);
  EXPECT_EQ(sink->Pin(0)->ConnectedSubtype(), MEDIASUBTYPE_RGB24);
  EXPECT_EQ(source->Pin(0)->ConnectedSubtype(), MEDIASUBTYPE_RGB24);

  // Disconnect acts on the one pin it is given, so taking a connection apart needs a call for each
  // side.
  EXPECT_EQ(mGraph->Disconnect(sink->Pin(0)), S_OK);
  EXPECT_FALSE(sink->Pin(0)->IsConnected());
  EXPECT_TRUE(source->Pin(0)->IsConnected()) << "the other side is the caller's to break";
  mGraph->Disconnect(source->Pin(0));
  // With both sides broken there is no peer left to find, so Reconnect has nothing to connect to.
  EXPECT_EQ(mGraph->Reconnect(source->Pin(0)), VFW_E_NOT_CONNECTED);
}

// A stand-in for the async file reader.
class CFakeReader final : public TComObject<IFileSourceFilter> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IFileSourceFilter ? this : nullptr, object);
  }
  // The name is recorded before the result is returned, so a load that is made to fail leaves its
  // trace as well.
  HRESULT Load(LPCOLESTR fileName, const AM_MEDIA_TYPE*) override {
    sLoaded = fileName;
    return sLoadResult;
  }
  HRESULT GetCurFile(LPOLESTR*, AM_MEDIA_TYPE*) override { return E_NOTIMPL; }

  // Static because the reader is created inside MakeReader, out of the test's reach.
  static inline std::u16string sLoaded;
  static inline HRESULT sLoadResult = S_OK;
};

// Creation function for the fake reader. The local pointer owns the new filter, QueryInterface
// adds the reference the caller receives, and the local one goes on return; if the interface is
// refused, the filter goes with it.
HRESULT MakeReader(IUnknown*, REFIID iid, void** object) {
  auto filter = TComPtr<CFakeFilter>::Adopt(new CFakeFilter("reader", nullptr));
  filter->AddPin(u"Output", PINDIR_OUTPUT);
  // The temporary pointer drops its reference at the end of this statement, and the one the filter
  // keeps holds the reader from then on.
  filter->Answers(IID_IFileSourceFilter, TComPtr<IUnknown>::Adopt(new CFakeReader).Get());
  return filter->QueryInterface(iid, object);
}

TEST_F(FilterGraphTest, TheFileSourceIsTheRegisteredReader) {
  TComPtr<IBaseFilter> source;
  // This has to come before the reader class is set up below, since it checks what happens when
  // the class cannot be created.
  EXPECT_EQ(mGraph->AddSourceFilter(u"/clips/a.avi", u"File", source.Receive()), VFW_E_CANNOT_LOAD_SOURCE_FILTER)
      << "no reader yet";
  EXPECT_FALSE(source);

  const StBuiltInClass reader(CLSID_AsyncReader, MakeReader);
  ASSERT_EQ(mGraph->AddSourceFilter(u"/clips/a.avi", nullptr, source.Receive()), S_OK);
  EXPECT_EQ(CFakeReader::sLoaded, u"/clips/a.avi");
  TComPtr<IBaseFilter> named;
  EXPECT_EQ(mGraph->FindFilterByName(u"/clips/a.avi", named.Receive()), S_OK) << "named after the file";
  EXPECT_EQ(named, source);

  // The reader can still be created but its Load now fails. The caller gets that very code, not
  // the general VFW_E_CANNOT_LOAD_SOURCE_FILTER, and the filter must not stay behind under the
  // name "File".
  CFakeReader::sLoadResult = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  TComPtr<IBaseFilter> missing;
  EXPECT_EQ(mGraph->AddSourceFilter(u"/clips/gone.avi", u"File", missing.Receive()),
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(mGraph->FindFilterByName(u"File", named.Receive()), VFW_E_NOT_FOUND) << "taken out again";
  CFakeReader::sLoadResult = S_OK;
}

// A video renderer's window part, recording the calls.
class CFakeVideoWindow final : public TComObject<IVideoWindow> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IVideoWindow ? this : nullptr, object);
  }
  HRESULT put_WindowStyle(LONG style) override { return Record("style", style); }
  HRESULT put_Visible(LONG visible) override { return Record("visible", visible); }
  HRESULT put_Left(LONG left) override { return Record("left", left); }
  HRESULT put_Width(LONG width) override { return Record("width", width); }
  HRESULT put_Top(LONG top) override { return Record("top", top); }
  HRESULT put_Height(LONG height) override { return Record("height", height); }
  HRESULT put_Owner(OAHWND owner) override { return Record("owner", owner); }
  HRESULT put_MessageDrain(OAHWND drain) override { return Record("drain", drain); }
  HRESULT put_FullScreenMode(LONG fullScreen) override { return Record("full", fullScreen); }

  std::vector<std::string> mCalls;

 private:
  // Stores the call as its name, a space and the decimal value, and reports success. The value is
  // LONG_PTR wide because the owner and the drain are window handles.
  HRESULT Record(const char* what, LONG_PTR value) {
    mCalls.push_back(std::string(what) + " " + std::to_string(value));
    return S_OK;
  }
};

TEST_F(FilterGraphTest, TheVideoWindowIsTheRenderersOne) {
  // This interface is fetched while the graph is empty and used again once the renderer is there,
  // so the graph has to look for the window at the time of a call and not when the interface is
  // asked for.
  const TComPtr<IVideoWindow> graphWindow = Graph<IVideoWindow>(IID_IVideoWindow);
  ASSERT_TRUE(graphWindow) << "the graph always answers it";
  EXPECT_EQ(graphWindow->put_Visible(OAFALSE), E_NOINTERFACE) << "no renderer with a window";

  CFakeFilter* renderer = Add("Video", {PINDIR_INPUT});
  const auto window = TComPtr<CFakeVideoWindow>::Adopt(new CFakeVideoWindow);
  renderer->Answers(IID_IVideoWindow, window.Get());
  EXPECT_EQ(graphWindow->put_Owner(0x1234), S_OK);
  EXPECT_EQ(graphWindow->put_Width(320), S_OK);
  EXPECT_EQ(graphWindow->put_Visible(OATRUE), S_OK);
  // The values arrive unchanged and in order: 0x1234 is 4660, and OATRUE is -1. The refused
  // put_Visible from before is not among them.
  EXPECT_EQ(window->mCalls, (std::vector<std::string>{"owner 4660", "width 320", "visible -1"}));
}

}  // namespace
