/*
 * Puts an in-place transform between a fake source and a fake sink and checks how its pins agree
 * on types and allocators. Connecting the output makes the filter ask its graph to reconnect the
 * input, and this decides the data path. With one allocator shared by source and sink, the
 * source's own buffer travels through and is changed on the way; with two, the filter copies the
 * sample and changes the copy. Tests connect upstream first, pause downstream first, then push
 * samples by hand and read what the sink recorded.
 */
#include <gtest/gtest.h>

#include "TestFilters.h"
#include "comtestsupport/GuidPrinter.h"

namespace {

// push -> add one -> sink in a fake graph that reconnects at once.
class CTransInPlaceFilterTest : public ::testing::Test {
 protected:
  CTransInPlaceFilterTest() : mPush(new CPushFilter), mFilter(new CAddOneFilter), mSink(new CSinkFilter) {
    // Two types are on offer, RGB8 ahead of RGB24, so a test can tell which of them was listed or
    // chosen.
    mPush->Pin().offered = {mRgb8, mRgb24};
    // Must come before any ConnectPins: the input of a filter outside a graph refuses with
    // VFW_E_NOT_IN_GRAPH.
    mFilter->JoinFilterGraph(&mGraph, u"Add One");
  }
  // Stops the filters before parting the pins, as base-class pins refuse to disconnect while their
  // filter is active. The filter leaves the graph last, while mGraph, a member, still exists.
  ~CTransInPlaceFilterTest() override {
    mSink->Stop();
    mFilter->Stop();
    mPush->Stop();
    DisconnectPins(&mPush->Pin(), In());
    DisconnectPins(Out(), &mSink->Pin());
    mFilter->JoinFilterGraph(nullptr, nullptr);
  }

  IPin* In() { return mFilter->GetPin(0); }
  IPin* Out() { return mFilter->GetPin(1); }
  void ConnectAll() {
    ASSERT_EQ(ConnectPins(&mPush->Pin(), In()), S_OK);
    ASSERT_EQ(ConnectPins(Out(), &mSink->Pin()), S_OK);
  }
  void PauseAll() {
    ASSERT_EQ(mSink->Pause(), S_OK);
    ASSERT_EQ(mFilter->Pause(), S_OK);
    ASSERT_EQ(mPush->Pause(), S_OK);
  }
  // Copies the types by value and frees the enumerator's own with DeleteMediaType. A pin that
  // refuses to enumerate gives an empty vector, so callers needing the error code call
  // EnumMediaTypes themselves.
  static std::vector<CMediaType> Types(IPin* pin) {
    std::vector<CMediaType> types;
    IEnumMediaTypes* enumerator = nullptr;
    if (FAILED(pin->EnumMediaTypes(&enumerator))) return types;
    AM_MEDIA_TYPE* type = nullptr;
    while (enumerator->Next(1, &type, nullptr) == S_OK) {
      types.emplace_back(*type);
      DeleteMediaType(type);
    }
    enumerator->Release();
    return types;
  }

  const CMediaType mRgb8 = VideoType(MEDIASUBTYPE_RGB8);
  const CMediaType mRgb24 = VideoType(MEDIASUBTYPE_RGB24);
  CFakeGraph mGraph;
  Held<CPushFilter> mPush;
  Held<CAddOneFilter> mFilter;
  Held<CSinkFilter> mSink;
};

TEST_F(CTransInPlaceFilterTest, PinsAreInputAndOutputWithTheTransformIds) {
  for (const auto& [index, name, id] : {std::tuple{0, u"Input", u"In"}, std::tuple{1, u"Output", u"Out"}}) {
    PIN_INFO info{};
    mFilter->GetPin(index)->QueryPinInfo(&info);
    // QueryPinInfo hands out a counted reference to the filter, which the caller has to give back.
    info.pFilter->Release();
    EXPECT_EQ(std::u16string(info.achName), name);
    IPin* found = nullptr;
    ASSERT_EQ(mFilter->FindPin(id, &found), S_OK);
    EXPECT_EQ(found, mFilter->GetPin(index));
    found->Release();
  }
}

TEST_F(CTransInPlaceFilterTest, EachSideOffersTheTypesOfThePinBeyondTheOther) {
  IEnumMediaTypes* types = nullptr;
  // Neither side has a peer to ask yet, so enumerating fails instead of giving an empty list.
  EXPECT_EQ(Out()->EnumMediaTypes(&types), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(In()->EnumMediaTypes(&types), VFW_E_NOT_CONNECTED);
  mSink->Pin().offered = {mRgb24};
  // The connection is forced to RGB24, yet the output then lists both upstream types: the list
  // comes from the source pin's offer, not from the connected type.
  ASSERT_EQ(ConnectPins(&mPush->Pin(), In(), &mRgb24), S_OK);
  const std::vector<CMediaType> upstream = Types(Out());
  ASSERT_EQ(upstream.size(), 2u);
  EXPECT_TRUE(upstream[0] == mRgb8);
  EXPECT_TRUE(upstream[1] == mRgb24);
  ASSERT_EQ(ConnectPins(Out(), &mSink->Pin()), S_OK);
  const std::vector<CMediaType> downstream = Types(In());
  ASSERT_EQ(downstream.size(), 1u);
  EXPECT_TRUE(downstream[0] == mRgb24);
}

TEST_F(CTransInPlaceFilterTest, ConnectingTheOutputReconnectsTheInputOntoTheDownstreamAllocator) {
  ConnectAll();
  // A single entry also shows that the reconnected input does not set off another round of
  // reconnecting.
  EXPECT_EQ(mGraph.reconnections, std::vector<std::string>{"ReconnectEx Input"});
  IMemAllocator* shared = mSink->Pin().Allocator();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(mPush->Pin().Allocator(), shared);
  EXPECT_FALSE(mFilter->UsingDifferentAllocators());
  PauseAll();
  IMediaSample* sent = nullptr;
  ASSERT_EQ(mPush->Pin().Push({1, 2, 3}, Times(0, 400000), &sent), S_OK);
  ASSERT_EQ(mSink->Pin().samples.size(), 1u);
  const SeenSample& seen = mSink->Pin().samples[0];
  EXPECT_EQ(seen.sample, sent);  // the same buffer went through
  EXPECT_EQ(seen.data, (std::vector<BYTE>{2, 3, 4}));
  EXPECT_EQ(seen.stop, 400000);
}

TEST_F(CTransInPlaceFilterTest, ReadOnlySamplesAreCopiedIntoBuffersOfTheOutput) {
  // Set before connecting, because the choice between sharing an allocator and copying is made
  // while the pins connect.
  mPush->Pin().readOnly = true;
  ConnectAll();
  EXPECT_TRUE(mFilter->UsingDifferentAllocators());
  EXPECT_NE(mPush->Pin().Allocator(), mSink->Pin().Allocator());
  ALLOCATOR_PROPERTIES upstream{};
  ALLOCATOR_PROPERTIES copies{};
  mPush->Pin().Allocator()->GetProperties(&upstream);
  mSink->Pin().Allocator()->GetProperties(&copies);
  // The copy's buffers must be at least as many and as large as the source's, or a full upstream
  // sample would not fit.
  EXPECT_GE(copies.cBuffers, upstream.cBuffers);
  EXPECT_GE(copies.cbBuffer, upstream.cbBuffer);
  PauseAll();
  IMediaSample* sent = nullptr;
  ASSERT_EQ(mPush->Pin().Push({1, 2, 3}, Times(800000, 1200000), &sent), S_OK);
  ASSERT_EQ(mSink->Pin().samples.size(), 1u);
  const SeenSample& seen = mSink->Pin().samples[0];
  EXPECT_NE(seen.sample, sent);
  EXPECT_EQ(seen.data, (std::vector<BYTE>{2, 3, 4}));
  EXPECT_EQ(seen.start, 800000);
  BYTE* original = nullptr;
  sent->GetPointer(&original);  // the buffer is still the allocator's, committed
  EXPECT_EQ(std::vector<BYTE>(original, original + 3), (std::vector<BYTE>{1, 2, 3}));
}

TEST_F(CTransInPlaceFilterTest, ACopyingFilterTakesOnlyItsCurrentOutputTypeOnceStreaming) {
  mPush->Pin().readOnly = true;
  mSink->Pin().offered = {mRgb8};
  ConnectAll();
  // While stopped, the copying filter still accepts a type other than the sink's RGB8; after the
  // pause the same question gets S_FALSE.
  EXPECT_EQ(Out()->QueryAccept(&mRgb24), S_OK);
  PauseAll();
  EXPECT_EQ(Out()->QueryAccept(&mRgb8), S_OK);
  EXPECT_EQ(Out()->QueryAccept(&mRgb24), S_FALSE);
}

TEST_F(CTransInPlaceFilterTest, AGraphWithoutReconnectExIsAskedToReconnect) {
  // Passing false gives a graph without ReconnectEx, so the filter falls back to plain Reconnect
  // and still reaches one shared allocator.
  CFakeGraph plain(false);
  mFilter->JoinFilterGraph(&plain, u"Add One");
  ConnectAll();
  EXPECT_EQ(plain.reconnections, std::vector<std::string>{"Reconnect Input"});
  EXPECT_EQ(mPush->Pin().Allocator(), mSink->Pin().Allocator());
  DisconnectPins(&mPush->Pin(), In());
  DisconnectPins(Out(), &mSink->Pin());
}

TEST_F(CTransInPlaceFilterTest, OutsideAGraphItCannotConnect) {
  mFilter->JoinFilterGraph(nullptr, nullptr);
  EXPECT_EQ(ConnectPins(&mPush->Pin(), In()), VFW_E_NOT_IN_GRAPH);
  // The refusal must leave no half-made connection on either side.
  EXPECT_FALSE(mPush->Pin().IsConnected());
  EXPECT_EQ(mFilter->GetPin(0)->IsConnected(), FALSE);
}

TEST_F(CTransInPlaceFilterTest, EndOfStreamAndFlushesPassDownstream) {
  ConnectAll();
  PauseAll();
  In()->BeginFlush();
  In()->EndFlush();
  ASSERT_EQ(mPush->Pin().Push({7}), S_OK);
  In()->EndOfStream();
  EXPECT_EQ(mSink->Pin().events, (std::vector<std::string>{"begin-flush", "end-flush", "sample", "eos"}));
}

TEST_F(CTransInPlaceFilterTest, ACopyThatCannotBeMadeAbortsTheRunAndEndsTheStream) {
  mPush->Pin().readOnly = true;
  ConnectAll();
  ASSERT_TRUE(mFilter->UsingDifferentAllocators());
  // Buffers of the copy smaller than the upstream's samples.
  ALLOCATOR_PROPERTIES small{2, 2, 1, 0};
  ALLOCATOR_PROPERTIES granted{};
  // Done before pausing, since a committed allocator refuses new properties. With 2-byte buffers
  // the 3-byte sample pushed below cannot be copied.
  ASSERT_EQ(mSink->Pin().Allocator()->SetProperties(&small, &granted), S_OK);
  PauseAll();
  // One failure shows up in three places: the source gets the code back, the graph gets it in
  // EC_ERRORABORT, and the sink gets an end of stream with no sample before it.
  EXPECT_EQ(mPush->Pin().Push({1, 2, 3}), VFW_E_BUFFER_OVERFLOW);
  ASSERT_EQ(mGraph.Events().size(), 1u);
  EXPECT_EQ(mGraph.Events()[0].code, EC_ERRORABORT);
  EXPECT_EQ(mGraph.Events()[0].param1, VFW_E_BUFFER_OVERFLOW);
  EXPECT_EQ(mSink->Pin().events, std::vector<std::string>{"eos"});
}

TEST_F(CTransInPlaceFilterTest, ATypeThatComesWithASamplePassesThroughBothSides) {
  ConnectAll();
  PauseAll();
  CMediaType changed = mRgb24;
  // The lambda attaches the new type to the sample before it is delivered. Both pins adopt it
  // without a reconnection, and the byte is still raised from 1 to 2.
  ASSERT_EQ(mPush->Pin().Push({1}, [&](IMediaSample* s) { s->SetMediaType(&changed); }), S_OK);
  EXPECT_TRUE(mFilter->GetPin(0)->CurrentMediaType() == mRgb24);
  EXPECT_TRUE(mFilter->GetPin(1)->CurrentMediaType() == mRgb24);
  ASSERT_EQ(mSink->Pin().samples.size(), 1u);
  EXPECT_EQ(mSink->Pin().samples[0].data, std::vector<BYTE>{2});
}

}  // namespace
