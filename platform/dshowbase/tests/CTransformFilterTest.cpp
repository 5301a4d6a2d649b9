/*
 * Runs a byte-inverting transform between a fake source and sink and checks what it must carry
 * across: times, flags, stream events, errors and type changes. The input has to connect before
 * the output can. Tests then pause the chain, push samples by hand and read the samples and events
 * that the sink recorded. Settings on the filter, a first byte to drop and a failure code, steer
 * later pushes, while its start and stop counts show when streaming began and ended.
 */
#include <gtest/gtest.h>

#include "TestFilters.h"
#include "comtestsupport/GuidPrinter.h"

namespace {

// push -> invert -> sink, all three held by the test.
class CTransformFilterTest : public ::testing::Test {
 protected:
  CTransformFilterTest() : mPush(new CPushFilter), mInvert(new CInvertFilter), mSink(new CSinkFilter) {
    mPush->Pin().offered = {mType};
  }
  // Runs after tests that have already stopped their filters too: a repeated Stop returns S_OK and
  // changes nothing. Stopping has to come before disconnecting.
  ~CTransformFilterTest() override {
    StopAll();
    DisconnectPins(&mPush->Pin(), In());
    DisconnectPins(Out(), &mSink->Pin());
  }

  IPin* In() { return mInvert->GetPin(0); }
  IPin* Out() { return mInvert->GetPin(1); }

  void ConnectAll() {
    ASSERT_EQ(ConnectPins(&mPush->Pin(), In()), S_OK);
    ASSERT_EQ(ConnectPins(Out(), &mSink->Pin()), S_OK);
  }
  // Downstream first, as a graph does.
  void PauseAll() {
    ASSERT_EQ(mSink->Pause(), S_OK);
    ASSERT_EQ(mInvert->Pause(), S_OK);
    ASSERT_EQ(mPush->Pause(), S_OK);
  }
  void StopAll() {
    mSink->Stop();
    mInvert->Stop();
    mPush->Stop();
  }
  // Gives the sink's live record, not a snapshot. A later push can move the elements, so a
  // reference to one of them holds only until then.
  const std::vector<SeenSample>& Seen() { return mSink->Pin().samples; }

  const CMediaType mType = VideoType(MEDIASUBTYPE_RGB8);
  Held<CPushFilter> mPush;
  Held<CInvertFilter> mInvert;
  Held<CSinkFilter> mSink;
};

TEST_F(CTransformFilterTest, PinsHaveTheirNamesAndIds) {
  struct Case {
    int index;
    const char16_t* name;
    const char16_t* id;
  };
  for (const Case c : {Case{0, u"XForm In", u"In"}, Case{1, u"XForm Out", u"Out"}}) {
    IPin* pin = mInvert->GetPin(c.index);
    PIN_INFO info{};
    pin->QueryPinInfo(&info);
    info.pFilter->Release();
    EXPECT_EQ(std::u16string(info.achName), c.name);
    LPWSTR id = nullptr;
    // The id string is allocated for the caller, hence the CoTaskMemFree below.
    pin->QueryId(&id);
    EXPECT_EQ(std::u16string(id), c.id);
    CoTaskMemFree(id);
    IPin* found = nullptr;
    ASSERT_EQ(mInvert->FindPin(c.id, &found), S_OK);
    EXPECT_EQ(found, pin);
    found->Release();
  }
  IPin* found = nullptr;
  // FindPin matches ids and not display names: "In" is found, "XForm In" is not.
  EXPECT_EQ(mInvert->FindPin(u"XForm In", &found), VFW_E_NOT_FOUND);
  EXPECT_EQ(mInvert->GetPin(2), nullptr);
  EXPECT_EQ(mInvert->GetPinCount(), 2);
}

TEST_F(CTransformFilterTest, TheOutputConnectsOnlyAfterTheInputAndOffersWhatTheFilterMakes) {
  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(Out()->EnumMediaTypes(&types), S_OK);
  AM_MEDIA_TYPE* type = nullptr;
  // With the input free, enumeration succeeds but the list is empty, since the output types depend
  // on the input's.
  EXPECT_EQ(types->Next(1, &type, nullptr), S_FALSE);
  types->Release();
  EXPECT_EQ(ConnectPins(Out(), &mSink->Pin(), &mType), E_UNEXPECTED);
  ConnectAll();
  // ConnectionMediaType allocates a format block for the caller. FreeMediaType releases that block
  // but not the struct, which lives on the stack.
  AM_MEDIA_TYPE connected{};
  ASSERT_EQ(mSink->Pin().ConnectionMediaType(&connected), S_OK);
  EXPECT_TRUE(CMediaType(connected) == mType);
  FreeMediaType(connected);
}

TEST_F(CTransformFilterTest, SamplesAreTransformedWithTheInputsTimesAndFlags) {
  ConnectAll();
  PauseAll();
  EXPECT_EQ(mInvert->startCount, 1);
  struct Case {
    BOOL sync, preroll, discontinuity;
  };
  // The first three cases set one flag each and the last sets them together, so a flag that is
  // lost or copied from another shows up.
  const Case cases[] = {{TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}, {FALSE, FALSE, TRUE}, {TRUE, TRUE, TRUE}};
  REFERENCE_TIME start = 0;
  for (const Case& c : cases) {
    // The second byte varies with the time: in the second round start is 400000, or 0x61A80, so
    // 0x80 goes in and 0x7F must come out.
    const std::vector<BYTE> data = {0x0F, static_cast<BYTE>(start)};
    ASSERT_EQ(mPush->Pin().Push(data,
                                [&](IMediaSample* s) {
                                  REFERENCE_TIME stop = start + 400000;
                                  s->SetTime(&start, &stop);
                                  // Media times count frames here: start 400000 gives frame 1 and
                                  // an end of 2. They differ from the stream times, so mixing up
                                  // the two pairs would be noticed.
                                  LONGLONG frame = start / 400000;
                                  LONGLONG next = frame + 1;
                                  s->SetMediaTime(&frame, &next);
                                  s->SetSyncPoint(c.sync);
                                  s->SetPreroll(c.preroll);
                                  s->SetDiscontinuity(c.discontinuity);
                                }),
              S_OK);
    ASSERT_FALSE(Seen().empty());
    const SeenSample& seen = Seen().back();
    EXPECT_EQ(seen.data, (std::vector<BYTE>{0xF0, static_cast<BYTE>(~start)}));
    EXPECT_TRUE(seen.timed);
    EXPECT_EQ(seen.start, start);
    EXPECT_EQ(seen.stop, start + 400000);
    EXPECT_TRUE(seen.mediaTimed);
    EXPECT_EQ(seen.mediaStart, start / 400000);
    EXPECT_EQ(seen.syncPoint, c.sync == TRUE);
    EXPECT_EQ(seen.preroll, c.preroll == TRUE);
    EXPECT_EQ(seen.discontinuity, c.discontinuity == TRUE);
    // The output sample comes with its buffer's own length, not the input's.
    EXPECT_EQ(mInvert->lengthBefore, 64);
    start += 400000;
  }
  // This sample carries no times, so the output must not show those of an earlier sample left in a
  // reused buffer.
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  EXPECT_FALSE(Seen().back().timed);
  EXPECT_FALSE(Seen().back().mediaTimed);
}

TEST_F(CTransformFilterTest, SamplesOfAnotherStreamPassUntouchedAndDroppedOnesAreNotDelivered) {
  ConnectAll();
  PauseAll();
  // Marks a sample as belonging to a stream other than the media stream. The properties are read
  // in full first and written back with just the stream id changed, so the other values survive.
  const auto control = [](IMediaSample* s) {
    IMediaSample2* sample2 = nullptr;
    s->QueryInterface(IID_IMediaSample2, reinterpret_cast<void**>(&sample2));
    AM_SAMPLE2_PROPERTIES props{};
    sample2->GetProperties(sizeof props, reinterpret_cast<BYTE*>(&props));
    props.dwStreamId = AM_STREAM_CONTROL;
    sample2->SetProperties(sizeof props, reinterpret_cast<BYTE*>(&props));
    sample2->Release();
  };
  IMediaSample* sent = nullptr;
  ASSERT_EQ(mPush->Pin().Push({1, 2}, control, &sent), S_OK);
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].data, (std::vector<BYTE>{1, 2}));
  // The same pointer and unchanged bytes show that such a sample skips the transform and takes no
  // output buffer.
  EXPECT_EQ(Seen()[0].sample, sent);
  EXPECT_EQ(Seen()[0].streamId, AM_STREAM_CONTROL);
  mInvert->dropFirstByte = 0x55;
  // Dropping is a success for the source: Push returns S_OK, and just the sink's count shows that
  // nothing was delivered.
  EXPECT_EQ(mPush->Pin().Push({0x55}), S_OK);
  EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(CTransformFilterTest, FlushSegmentAndEndOfStreamPassDownstream) {
  ConnectAll();
  PauseAll();
  ASSERT_EQ(In()->NewSegment(10, 20, 1.0), S_OK);
  ASSERT_EQ(In()->BeginFlush(), S_OK);
  // During a flush a sample is turned away with S_FALSE, which is not an error code. It leaves no
  // "sample" entry between the two flush events below.
  EXPECT_EQ(mPush->Pin().Push({1}), S_FALSE);
  ASSERT_EQ(In()->EndFlush(), S_OK);
  ASSERT_EQ(mPush->Pin().Push({2}), S_OK);
  ASSERT_EQ(In()->EndOfStream(), S_OK);
  EXPECT_EQ(mSink->Pin().events, (std::vector<std::string>{"segment", "begin-flush", "end-flush", "sample", "eos"}));
}

TEST_F(CTransformFilterTest, StoppingEndsStreamingAndRefusesFurtherSamples) {
  ConnectAll();
  PauseAll();
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  mSink->Stop();
  ASSERT_EQ(mInvert->Stop(), S_OK);
  EXPECT_EQ(mInvert->stopCount, 1);
  // The filter is already stopped, so this call must not end streaming a second time.
  EXPECT_EQ(mInvert->Stop(), S_OK);
  EXPECT_EQ(mInvert->stopCount, 1);
  // The input's allocator is decommitted, so the upstream gets no buffer to send.
  EXPECT_EQ(mPush->Pin().Push({2}), VFW_E_NOT_COMMITTED);
  EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(CTransformFilterTest, PausingWithTheInputFreeEndsTheDownstreamStreamOncePerRun) {
  ConnectAll();
  // Frees the input but leaves the output connected. No upstream can then end the sink's stream,
  // so the filter has to do it when it pauses.
  DisconnectPins(&mPush->Pin(), In());
  ASSERT_EQ(mSink->Pause(), S_OK);
  ASSERT_EQ(mInvert->Pause(), S_OK);
  // Going from paused to running belongs to the same run and sends no second end. Stop followed by
  // Pause begins a new run, which gets its own.
  ASSERT_EQ(mInvert->Run(0), S_OK);
  EXPECT_EQ(mSink->Pin().events, std::vector<std::string>{"eos"});
  ASSERT_EQ(mInvert->Stop(), S_OK);
  ASSERT_EQ(mInvert->Pause(), S_OK);
  EXPECT_EQ(mSink->Pin().events, (std::vector<std::string>{"eos", "eos"}));
  // Streaming never starts while the input is free, in either run.
  EXPECT_EQ(mInvert->startCount, 0);
}

TEST_F(CTransformFilterTest, ASampleAfterADroppedOneIsMarkedADiscontinuity) {
  ConnectAll();
  PauseAll();
  mInvert->dropFirstByte = 0x55;
  // Of the pushes 1, 0x55, 2 and 3, the second is dropped. The mark goes on 2, the next sample
  // delivered, and is gone again for 3.
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  ASSERT_EQ(mPush->Pin().Push({0x55}), S_OK);
  ASSERT_EQ(mPush->Pin().Push({2}), S_OK);
  ASSERT_EQ(mPush->Pin().Push({3}), S_OK);
  ASSERT_EQ(Seen().size(), 3u);
  EXPECT_FALSE(Seen()[0].discontinuity);
  EXPECT_TRUE(Seen()[1].discontinuity) << "downstream must know that a frame is missing";
  EXPECT_FALSE(Seen()[2].discontinuity);
}

TEST_F(CTransformFilterTest, AFailingTransformAbortsTheRunAndEndsItsStreamOnce) {
  CFakeGraph graph;
  mInvert->JoinFilterGraph(&graph, u"Invert");
  ConnectAll();
  PauseAll();
  ASSERT_EQ(mPush->Pin().Push({1}), S_OK);
  // Takes effect with the next push, so the first sample gets through and the failure happens in
  // mid-stream.
  mInvert->failure = E_OUTOFMEMORY;
  EXPECT_EQ(mPush->Pin().Push({2}), E_OUTOFMEMORY);
  ASSERT_EQ(graph.Events().size(), 1u);
  EXPECT_EQ(graph.Events()[0].code, EC_ERRORABORT);
  EXPECT_EQ(graph.Events()[0].param1, E_OUTOFMEMORY);
  // The source ends its stream too when its delivery fails: the end passes on only once.
  ASSERT_EQ(In()->EndOfStream(), S_OK);
  EXPECT_EQ(mSink->Pin().events, (std::vector<std::string>{"sample", "eos"}));
  // The graph is a local and dies before the fixture's destructor runs, so the filter must let go
  // of it here.
  mInvert->JoinFilterGraph(nullptr, nullptr);
}

TEST_F(CTransformFilterTest, ATypeThatComesWithASampleIsAppliedAndSizesTheBuffersOfTheNextRun) {
  ConnectAll();
  PauseAll();
  CMediaType larger = VideoType(MEDIASUBTYPE_RGB8, 32, 16);  // 512-byte frames
  // One byte is enough: the type describes the format, while the data length stays that of the
  // push.
  ASSERT_EQ(mPush->Pin().Push({1}, [&](IMediaSample* s) { s->SetMediaType(&larger); }), S_OK);
  ASSERT_EQ(mInvert->inputTypes.size(), 2u) << "the connection's type, then the sample's";
  EXPECT_TRUE(mInvert->inputTypes[1] == larger);
  EXPECT_TRUE(static_cast<CBasePin*>(In())->CurrentMediaType() == larger) << "stored as the input's type";
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].data, std::vector<BYTE>{0xFE});
  // Buffers cannot be resized while committed, so the larger type reaches the output's allocator
  // only through a stop and a new pause. They grow from 64 bytes to at least 512.
  StopAll();
  PauseAll();
  ALLOCATOR_PROPERTIES properties{};
  mSink->Pin().Allocator()->GetProperties(&properties);
  EXPECT_GE(properties.cbBuffer, 512) << "the output's buffers hold the new frames";
}

}  // namespace
