/*
 * Connects a push output pin to a sink input pin without a real graph and checks what each end
 * holds afterwards: the agreed type, the allocator, the peer and the result codes. The tests steer
 * the negotiation by filling lists and hooks on the two pins, which the connection consults, so
 * these are set before Connect(). Streaming tests then pause the filters and push samples from the
 * test's own thread, so the receiver's answer comes back as the return value of Push(). Where a
 * graph is needed, a local CFakeGraph records the events and reconnections it is asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestFilters.h"
#include "comtestsupport/GuidPrinter.h"

namespace {

// A push filter and a sink, held by the test, disconnected again at the end.
class PinConnectionTest : public ::testing::Test {
 protected:
  // One offered type is needed for a default connection: with an empty list the push pin accepts
  // everything but proposes nothing, and the sink proposes nothing either.
  PinConnectionTest() : mPush(new CPushFilter), mSink(new CSinkFilter) { Out().offered = {mRgb8}; }
  // The filters stop first because a pin refuses to disconnect while its filter is active. Pins
  // that a test has already separated just answer S_FALSE.
  ~PinConnectionTest() override {
    mSink->Stop();
    mPush->Stop();
    DisconnectPins(&Out(), &In());
  }

  CPushPin& Out() { return mPush->Pin(); }
  CSinkPin& In() { return mSink->Pin(); }
  HRESULT Connect(const AM_MEDIA_TYPE* type = nullptr) { return ConnectPins(&Out(), &In(), type); }

  // The pin fills in a structure whose format block belongs to the caller. CMediaType takes its
  // own copy, so the block can be freed before returning.
  static CMediaType ConnectionType(IPin* pin) {
    AM_MEDIA_TYPE type{};
    EXPECT_EQ(pin->ConnectionMediaType(&type), S_OK);
    CMediaType result(type);
    FreeMediaType(type);
    return result;
  }

  // Declared before the filters, so that they exist when the constructor body offers mRgb8. The
  // three differ in subtype only.
  const CMediaType mRgb8 = VideoType(MEDIASUBTYPE_RGB8);
  const CMediaType mRgb24 = VideoType(MEDIASUBTYPE_RGB24);
  const CMediaType mYuy2 = VideoType(MEDIASUBTYPE_YUY2);
  Held<CPushFilter> mPush;
  Held<CSinkFilter> mSink;
};

// The push pin takes the larger of its own figures and the sink's: max(2, 5) = 5 buffers of
// max(100, 0) = 100 bytes. The allocator then rounds 100 up to the next multiple of the alignment
// 16, which gives 112.
TEST_F(PinConnectionTest, TakesTheDownstreamAllocatorSizedWithItsRequirements) {
  In().hasRequirements = true;
  In().requirements = {5, 0, 16, 0};
  Out().buffers = 2;
  Out().bufferSize = 100;
  ASSERT_EQ(Connect(), S_OK);
  ASSERT_NE(In().Allocator(), nullptr);
  EXPECT_EQ(Out().Allocator(), In().Allocator());
  EXPECT_FALSE(In().ReadOnly());
  // A single entry shows that the downstream allocator was sized at the first attempt and no
  // second one was tried.
  ASSERT_EQ(Out().sizedWith.size(), 1u);
  EXPECT_EQ(Out().sizedWith[0].cBuffers, 5);
  EXPECT_EQ(Out().sizedWith[0].cbAlign, 16);
  ALLOCATOR_PROPERTIES granted{};
  In().Allocator()->GetProperties(&granted);
  EXPECT_EQ(granted.cBuffers, 5);
  EXPECT_EQ(granted.cbBuffer, 112);
  EXPECT_EQ(granted.cbAlign, 16);
}

TEST_F(PinConnectionTest, UsesItsOwnAllocatorWhenTheDownstreamHasNoneOrItCannotBeSized) {
  struct Case {
    const char* name;
    bool offerAllocator;
    HRESULT (*sizing)(IMemAllocator*);
  };
  // Static because a lambda that converts to a plain function pointer cannot capture locals.
  static IMemAllocator* sFirst = nullptr;
  const Case cases[] = {
      {"no downstream allocator", false, nullptr},
      {"downstream allocator refused",
       true,
       [](IMemAllocator* allocator) {
         // Only the first allocator offered is refused.
         if (!sFirst) sFirst = allocator;
         return allocator == sFirst ? E_FAIL : S_OK;
       }},
  };
  for (const Case& c : cases) {
    // Each case must start without a remembered allocator, or the refusal would depend on an
    // address from an earlier connection.
    sFirst = nullptr;
    In().offerAllocator = c.offerAllocator;
    Out().sizing = c.sizing;
    // The reference taken here keeps the refused allocator alive during the connection, so the
    // push pin's own allocator cannot turn up at the same address and blur the comparison.
    IMemAllocator* downstream = nullptr;
    if (c.offerAllocator) In().GetAllocator(&downstream);
    ASSERT_EQ(Connect(), S_OK) << c.name;
    ASSERT_NE(Out().Allocator(), nullptr) << c.name;
    EXPECT_NE(Out().Allocator(), downstream) << c.name;
    EXPECT_EQ(In().Allocator(), Out().Allocator()) << c.name;
    ALLOCATOR_PROPERTIES granted{};
    Out().Allocator()->GetProperties(&granted);
    EXPECT_EQ(granted.cBuffers, 2) << c.name;
    if (downstream) downstream->Release();
    DisconnectPins(&Out(), &In());
  }
}

// Sizing fails for the sink's allocator and for the push pin's own. By then the pins have agreed
// on a type, so both ends have to be rolled back, and the caller sees the sizing error itself.
TEST_F(PinConnectionTest, AConnectionWithoutAnAllocatorIsUndone) {
  Out().sizing = [](IMemAllocator*) { return E_OUTOFMEMORY; };
  EXPECT_EQ(Connect(), E_OUTOFMEMORY);
  EXPECT_FALSE(Out().IsConnected());
  EXPECT_FALSE(In().IsConnected());
  EXPECT_EQ(Out().Allocator(), nullptr);
}

// The sink's proposals are tried before the push pin's. In the first row both take both types, and
// RGB24 wins because the sink lists it first, although the sender lists RGB8 first. An empty
// receiverAccepts lets the sink take any type.
TEST_F(PinConnectionTest, AgreesOnTheReceiversPreferredTypeFirst) {
  struct Case {
    const char* name;
    std::vector<CMediaType> receiverOffers;
    std::vector<CMediaType> receiverAccepts;
    std::vector<CMediaType> senderOffers;
    const CMediaType* agreed;  // null: no agreement
  };
  const Case cases[] = {
      {"receiver's first choice", {mRgb24, mRgb8}, {}, {mRgb8, mRgb24}, &mRgb24},
      {"receiver's choice the sender refuses", {mYuy2, mRgb8}, {}, {mRgb8}, &mRgb8},
      {"sender's types when the receiver offers none", {}, {mRgb24}, {mRgb8, mRgb24}, &mRgb24},
      {"nothing both take", {mYuy2}, {mYuy2}, {mRgb8}, nullptr},
  };
  for (const Case& c : cases) {
    In().offered = c.receiverOffers;
    In().accepted = c.receiverAccepts;
    Out().offered = c.senderOffers;
    const HRESULT hr = Connect();
    if (!c.agreed) {
      EXPECT_EQ(hr, VFW_E_NO_ACCEPTABLE_TYPES) << c.name;
      EXPECT_FALSE(Out().IsConnected()) << c.name;
      // A failed attempt leaves the pins apart, so the next row needs no disconnection.
      continue;
    }
    ASSERT_EQ(hr, S_OK) << c.name;
    EXPECT_TRUE(ConnectionType(&Out()) == *c.agreed) << c.name;
    EXPECT_TRUE(ConnectionType(&In()) == *c.agreed) << c.name;
    DisconnectPins(&Out(), &In());
  }
}

// A complete type is tried alone, and its refusal is reported as VFW_E_TYPE_NOT_ACCEPTED, not as a
// failed search. A partial type acts as a filter on the proposals.
TEST_F(PinConnectionTest, AGivenTypeIsTheOnlyOneTriedAndAPartialOneNarrowsTheChoice) {
  Out().offered = {mRgb8, mRgb24};
  In().accepted = {mRgb8, mRgb24};
  EXPECT_EQ(Connect(&mYuy2), VFW_E_TYPE_NOT_ACCEPTED);
  // Without a format type this is only partial: RGB8 is passed over, and the pins agree on the
  // sender's full RGB24 type, format block included.
  CMediaType wantRgb24(&MEDIATYPE_Video);
  wantRgb24.SetSubtype(&MEDIASUBTYPE_RGB24);
  ASSERT_EQ(Connect(&wantRgb24), S_OK);
  EXPECT_TRUE(ConnectionType(&In()) == mRgb24);
  DisconnectPins(&Out(), &In());
  ASSERT_EQ(Connect(&mRgb24), S_OK);
  EXPECT_TRUE(ConnectionType(&Out()) == mRgb24);
}

TEST_F(PinConnectionTest, ConnectionsAreRefusedInTheWrongStateOrDirection) {
  ASSERT_EQ(Connect(), S_OK);
  EXPECT_EQ(Connect(), VFW_E_ALREADY_CONNECTED);
  // Calling the sink directly bypasses the push pin's check and shows that the receiving end
  // guards itself.
  EXPECT_EQ(In().ReceiveConnection(&Out(), &mRgb8), VFW_E_ALREADY_CONNECTED);
  ASSERT_EQ(mSink->Pause(), S_OK);
  EXPECT_EQ(In().Disconnect(), VFW_E_NOT_STOPPED);
  ASSERT_EQ(mSink->Stop(), S_OK);
  DisconnectPins(&Out(), &In());
  // S_FALSE tells a pin that had nothing to undo from one that has just been disconnected.
  EXPECT_EQ(In().Disconnect(), S_FALSE);

  Held<CPushFilter> other(new CPushFilter);
  EXPECT_EQ(Out().Connect(&other->Pin(), nullptr), VFW_E_INVALID_DIRECTION);
  EXPECT_EQ(other->Pin().ReceiveConnection(&Out(), &mRgb8), VFW_E_INVALID_DIRECTION);
  // Pausing works without a connection, but an active filter's pin may not be connected.
  ASSERT_EQ(mPush->Pause(), S_OK);
  EXPECT_EQ(Connect(), VFW_E_NOT_STOPPED);
}

// Disconnect() clears only the pin it is called on. The sink still reports its peer and type after
// the push pin has let go, so whoever breaks a connection has to call both ends.
TEST_F(PinConnectionTest, BothSidesKnowTheConnectionUntilEachIsDisconnected) {
  Out().offered = {mRgb24};
  ASSERT_EQ(Connect(), S_OK);
  IPin* peer = nullptr;
  ASSERT_EQ(In().ConnectedTo(&peer), S_OK);
  EXPECT_EQ(peer, static_cast<IPin*>(&Out()));
  peer->Release();
  EXPECT_EQ(Out().Disconnect(), S_OK);
  AM_MEDIA_TYPE type{};
  EXPECT_EQ(Out().ConnectionMediaType(&type), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(Out().ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
  // A failed ConnectedTo() also clears the pointer, so the stale peer from the earlier call is
  // gone.
  EXPECT_EQ(peer, nullptr);
  EXPECT_TRUE(ConnectionType(&In()) == mRgb24);
  EXPECT_EQ(In().Disconnect(), S_OK);
  EXPECT_EQ(In().ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
}

TEST_F(PinConnectionTest, EnumeratorsListTypesAndPinsInOrder) {
  Out().offered = {mRgb8, mRgb24};
  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(Out().EnumMediaTypes(&types), S_OK);
  AM_MEDIA_TYPE* got[3] = {};
  ULONG fetched = 0;
  // Asking for three when two exist yields both with S_FALSE; the count tells how many entries are
  // valid and must be deleted.
  EXPECT_EQ(types->Next(3, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_TRUE(CMediaType(*got[0]) == mRgb8);
  EXPECT_TRUE(CMediaType(*got[1]) == mRgb24);
  DeleteMediaType(got[0]);
  DeleteMediaType(got[1]);
  // The count may be omitted when a single item is requested.
  EXPECT_EQ(types->Next(1, got, nullptr), S_FALSE);
  types->Reset();
  EXPECT_EQ(types->Next(1, got, nullptr), S_OK);
  DeleteMediaType(got[0]);
  types->Release();

  IEnumPins* pins = nullptr;
  ASSERT_EQ(mSink->EnumPins(&pins), S_OK);
  IPin* pin[2] = {};
  EXPECT_EQ(pins->Next(2, pin, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(pin[0], static_cast<IPin*>(&In()));
  pin[0]->Release();
  pins->Release();
}

// Samples 1 and 3 are turned away, by the stopped sink and by the flush, and leave no record, so
// only 2 and 4 are seen. The source is paused first because that commits the allocator Push()
// draws from.
TEST_F(PinConnectionTest, SamplesPassOnlyWhileTheReceiverStreams) {
  ASSERT_EQ(Connect(), S_OK);
  ASSERT_EQ(mPush->Pause(), S_OK);
  EXPECT_EQ(Out().Push({1}), VFW_E_WRONG_STATE);
  ASSERT_EQ(mSink->Pause(), S_OK);
  EXPECT_EQ(Out().Push({2}), S_OK);
  In().BeginFlush();
  EXPECT_EQ(Out().Push({3}), S_FALSE);
  In().EndFlush();
  EXPECT_EQ(Out().Push({4}), S_OK);
  ASSERT_EQ(In().samples.size(), 2u);
  EXPECT_EQ(In().samples[0].data, std::vector<BYTE>{2});
  EXPECT_EQ(In().samples[1].data, std::vector<BYTE>{4});
  mSink->Stop();
  mPush->Stop();
  // Stopping decommits the connection's allocator.
  EXPECT_EQ(Out().Push({5}), VFW_E_NOT_COMMITTED);
}

TEST_F(PinConnectionTest, ATypeChangeTheReceiverRefusesAbortsTheGraph) {
  CFakeGraph graph;
  mSink->JoinFilterGraph(&graph, u"Sink");
  In().accepted = {mRgb8};
  ASSERT_EQ(Connect(&mRgb8), S_OK);
  ASSERT_EQ(mSink->Pause(), S_OK);
  ASSERT_EQ(mPush->Pause(), S_OK);
  CMediaType changed = mRgb8;
  // A type attached to a sample is checked on arrival. This one is in the accepted list, so the
  // sample is taken; the RGB24 below is not, so its sample goes unrecorded and the graph hears one
  // abort.
  EXPECT_EQ(Out().Push({1}, [&](IMediaSample* s) { s->SetMediaType(&changed); }), S_OK);
  changed = mRgb24;
  EXPECT_EQ(Out().Push({2}, [&](IMediaSample* s) { s->SetMediaType(&changed); }), VFW_E_TYPE_NOT_ACCEPTED);
  ASSERT_EQ(graph.Events().size(), 1u);
  EXPECT_EQ(graph.Events()[0].code, EC_ERRORABORT);
  EXPECT_EQ(graph.Events()[0].param1, VFW_E_TYPE_NOT_ACCEPTED);
  EXPECT_EQ(In().samples.size(), 1u);
  // The graph is a local that dies before the fixture's filter, which must forget it first.
  mSink->JoinFilterGraph(nullptr, nullptr);
}

TEST_F(PinConnectionTest, StreamCallsReachTheConnectedPin) {
  ASSERT_EQ(Out().DeliverEndOfStream(), VFW_E_NOT_CONNECTED);
  ASSERT_EQ(Connect(), S_OK);
  Out().DeliverNewSegment(0, 100, 1.0);
  Out().DeliverBeginFlush();
  Out().DeliverEndFlush();
  Out().DeliverEndOfStream();
  EXPECT_EQ(In().events, (std::vector<std::string>{"segment", "begin-flush", "end-flush", "eos"}));
  // End of stream travels downstream, so an output pin does not accept it as a receiver.
  EXPECT_EQ(Out().EndOfStream(), E_UNEXPECTED);
}

TEST_F(PinConnectionTest, PinsAreFoundByNameAndDescribeTheirFilter) {
  IPin* found = nullptr;
  ASSERT_EQ(mSink->FindPin(u"Sink", &found), S_OK);
  EXPECT_EQ(found, static_cast<IPin*>(&In()));
  found->Release();
  EXPECT_EQ(mSink->FindPin(u"Push", &found), VFW_E_NOT_FOUND);
  EXPECT_EQ(found, nullptr);
  PIN_INFO info{};
  ASSERT_EQ(In().QueryPinInfo(&info), S_OK);
  // The pin information carries a reference to the filter, released below once the pointer has
  // been compared.
  EXPECT_EQ(info.pFilter, static_cast<IBaseFilter*>(mSink.get()));
  EXPECT_EQ(info.dir, PINDIR_INPUT);
  EXPECT_EQ(std::u16string(info.achName), u"Sink");
  info.pFilter->Release();
  LPWSTR id = nullptr;
  ASSERT_EQ(In().QueryId(&id), S_OK);
  EXPECT_EQ(std::u16string(id), u"Sink");
  CoTaskMemFree(id);
}

// The graph a filter joins hears its events and reconnects its pins.
class FilterGraphTest : public PinConnectionTest {};

TEST_F(FilterGraphTest, EventsGoToTheGraphJoinedAndCompletionNamesTheFilter) {
  EXPECT_EQ(mSink->NotifyEvent(EC_COMPLETE, S_OK, 0), E_NOTIMPL);
  CFakeGraph graph;
  ASSERT_EQ(graph.AddFilter(mSink.get(), u"Renderer"), S_OK);
  FILTER_INFO info{};
  ASSERT_EQ(mSink->QueryFilterInfo(&info), S_OK);
  EXPECT_EQ(std::u16string(info.achName), u"Renderer");
  EXPECT_EQ(info.pGraph, static_cast<IFilterGraph*>(&graph));
  EXPECT_EQ(mSink->NotifyEvent(EC_COMPLETE, S_OK, 0), S_OK);
  EXPECT_EQ(mSink->NotifyEvent(EC_ERRORABORT, E_FAIL, 0), S_OK);
  const auto events = graph.Events();
  ASSERT_EQ(events.size(), 2u);
  // The filter was passed 0 here and fills in its own IBaseFilter pointer for EC_COMPLETE. Other
  // events keep their parameters.
  EXPECT_EQ(events[0].param2, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(mSink.get())));
  EXPECT_EQ(events[1].param1, E_FAIL);
  graph.RemoveFilter(mSink.get());
  EXPECT_EQ(mSink->NotifyEvent(EC_COMPLETE, S_OK, 0), E_NOTIMPL);
}

TEST_F(FilterGraphTest, ReconnectingGoesThroughReconnectExOrElseReconnect) {
  Out().offered = {mRgb8, mRgb24};
  EXPECT_EQ(mSink->ReconnectPin(&In(), &mRgb24), E_NOINTERFACE);
  struct Case {
    bool withGraph2;
    const char* call;
    const CMediaType* after;
  };
  // ReconnectEx can carry the wanted RGB24. Plain Reconnect has no type argument, so the pins
  // negotiate afresh and settle on the sender's first offer, RGB8.
  const Case cases[] = {{true, "ReconnectEx Sink", &mRgb24}, {false, "Reconnect Sink", &mRgb8}};
  for (const Case& c : cases) {
    CFakeGraph graph(c.withGraph2);
    mSink->JoinFilterGraph(&graph, u"Sink");
    ASSERT_EQ(Connect(&mRgb8), S_OK);
    EXPECT_EQ(mSink->ReconnectPin(&In(), &mRgb24), S_OK);
    EXPECT_EQ(graph.reconnections, std::vector<std::string>{c.call});
    EXPECT_TRUE(ConnectionType(&In()) == *c.after) << c.call;
    mSink->JoinFilterGraph(nullptr, nullptr);
    DisconnectPins(&Out(), &In());
  }
}

TEST_F(FilterGraphTest, PausingActivatesOnlyConnectedPinsAndRunningPausesFirst) {
  FILTER_STATE state = State_Running;
  ASSERT_EQ(mPush->Run(0), S_OK);  // nothing connected: no allocator needed
  mPush->GetState(0, &state);
  EXPECT_EQ(state, State_Running);
  ASSERT_EQ(mPush->Stop(), S_OK);
  ASSERT_EQ(Connect(), S_OK);
  ASSERT_EQ(mSink->Run(0), S_OK);
  // Running from the stopped state passes through pause, which commits the allocator; without that
  // the push below would find no buffer.
  ASSERT_EQ(mPush->Run(0), S_OK);
  EXPECT_EQ(Out().Push({9}), S_OK);
  ASSERT_EQ(mPush->Pause(), S_OK);
  mPush->GetState(0, &state);
  EXPECT_EQ(state, State_Paused);
  EXPECT_EQ(Out().Push({9}), S_OK);
}

// The variable counts at the moment of the refusal: setting it works at once, and after unsetenv
// the same refusal writes nothing.
TEST_F(PinConnectionTest, ARefusedConnectionIsLoggedWhenTheBaseLogIsOn) {
  ASSERT_EQ(Connect(), S_OK);
  setenv("LX_DSHOWBASE_LOG", "1", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Connect(), VFW_E_ALREADY_CONNECTED);
  const std::string written = testing::internal::GetCapturedStderr();
  unsetenv("LX_DSHOWBASE_LOG");
  EXPECT_EQ(written, "dshowbase: Connect: the pin is connected already: VFW_E_ALREADY_CONNECTED\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Connect(), VFW_E_ALREADY_CONNECTED);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "off again";
}

}  // namespace
