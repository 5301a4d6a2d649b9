/*
 * Checks that seeking calls made on a transform's output pin travel through its input pin to
 * whatever is connected upstream. At the top sits a source whose one pin hands out a fake seeking
 * object, and the tests call the downstream interface and then read what the fake was told. Pins
 * are connected before calls are expected to succeed, and each interface obtained is released
 * before the pins are disconnected.
 */
#include <gtest/gtest.h>

#include "TestFilters.h"
#include "dshowtests/CFakeSeeking.h"

namespace {

// A push pin that seeks, on a filter of its own.
class CSeekingPin : public CPushPin {
 public:
  CSeekingPin(CBaseFilter* filter, CCritSec* lock) : CPushPin(filter, lock) {}
  // The seeking interface is answered here, before the base class sees the request, with the
  // member object. GetInterface adds the reference that the caller must release.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(&mSeeking), object);
    return CPushPin::NonDelegatingQueryInterface(iid, object);
  }
  // Seeking over 2.5 s, part of the pin.
  CFakeSeeking mSeeking{25000000, 0, static_cast<IPin*>(this)};
};

class CSeekingFilter : public CBaseFilter {
 public:
  CSeekingFilter() : CBaseFilter("seeking", nullptr, &mLock, CLSID_NULL), mPin(this, &mLock) {
    mPin.offered = {VideoType(MEDIASUBTYPE_RGB8)};
  }
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &mPin : nullptr; }
  CSeekingPin& Pin() { return mPin; }

 private:
  // Declared before mPin, which is built with its address and so has to be destroyed first.
  CCritSec mLock;
  CSeekingPin mPin;
};

class CPosPassThruTest : public ::testing::Test {
 protected:
  CPosPassThruTest() : mInvert(new CInvertFilter) {}

  // The caller owns the returned reference and must release it. The check is an EXPECT because an
  // ASSERT returns without a value, which this function may not do.
  static IMediaSeeking* SeekingOf(IPin* pin) {
    IMediaSeeking* seeking = nullptr;
    EXPECT_EQ(pin->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
    return seeking;
  }

  Held<CInvertFilter> mInvert;
};

// One interface pointer is kept through three upstream states: no connection, a pin without
// seeking and a pin with it. The answer changes each time, so the peer has to be looked up at the
// call and not remembered from the first one.
TEST_F(CPosPassThruTest, TheOutputPinsSeekingAsksTheUpstreamPinOfItsInput) {
  IMediaSeeking* seeking = SeekingOf(mInvert->GetPin(1));
  LONGLONG duration = 0;
  EXPECT_EQ(seeking->GetDuration(&duration), VFW_E_NOT_CONNECTED);
  {
    Held<CPushFilter> plain(new CPushFilter);
    plain->Pin().offered = {VideoType(MEDIASUBTYPE_RGB8)};
    ASSERT_EQ(ConnectPins(&plain->Pin(), mInvert->GetPin(0)), S_OK);
    EXPECT_EQ(seeking->GetDuration(&duration), E_NOTIMPL);  // a pin that cannot seek
    // An input pin holds one connection at a time, so it is freed here for the seeking source
    // below.
    DisconnectPins(&plain->Pin(), mInvert->GetPin(0));
  }
  Held<CSeekingFilter> source(new CSeekingFilter);
  ASSERT_EQ(ConnectPins(&source->Pin(), mInvert->GetPin(0)), S_OK);
  ASSERT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 25000000);
  LONGLONG position = 5000000;
  // The stop pointer may be null because its flags ask for no positioning.
  ASSERT_EQ(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  EXPECT_EQ(source->Pin().mSeeking.mCurrent, 5000000);
  EXPECT_EQ(source->Pin().mSeeking.mCurrentFlags, AM_SEEKING_AbsolutePositioning);
  EXPECT_EQ(seeking->SetRate(2.0), S_OK);
  EXPECT_EQ(source->Pin().mSeeking.mRate, 2.0);
  seeking->Release();
  DisconnectPins(&source->Pin(), mInvert->GetPin(0));
}

// The call takes two hops: from the last output to its input, on to the output of the first
// transform, which passes it on in the same way, and so to the source.
TEST_F(CPosPassThruTest, SeekingPassesThroughAChainOfTransforms) {
  Held<CSeekingFilter> source(new CSeekingFilter);
  Held<CInvertFilter> first(new CInvertFilter);
  ASSERT_EQ(ConnectPins(&source->Pin(), first->GetPin(0)), S_OK);
  ASSERT_EQ(ConnectPins(first->GetPin(1), mInvert->GetPin(0)), S_OK);
  IMediaSeeking* seeking = SeekingOf(mInvert->GetPin(1));
  LONGLONG duration = 0;
  EXPECT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 25000000);
  seeking->Release();
  DisconnectPins(first->GetPin(1), mInvert->GetPin(0));
  DisconnectPins(&source->Pin(), first->GetPin(0));
}

TEST_F(CPosPassThruTest, ThePassThroughIsPartOfTheOutputPin) {
  IMediaSeeking* seeking = SeekingOf(mInvert->GetPin(1));
  IMediaSeeking* again = SeekingOf(mInvert->GetPin(1));
  EXPECT_EQ(again, seeking);
  IPin* pin = nullptr;
  // Asking the seeking interface for IPin must lead back to the pin itself, which is COM's rule
  // for interfaces of one object.
  ASSERT_EQ(seeking->QueryInterface(IID_IPin, reinterpret_cast<void**>(&pin)), S_OK);
  EXPECT_EQ(pin, mInvert->GetPin(1));
  pin->Release();
  again->Release();
  seeking->Release();
}

TEST_F(CPosPassThruTest, ThePassThroughAnswersTheOlderPositionsInSeconds) {
  // As a double buffer's output pin asks it: made with CreatePosPassThru over its input pin.
  Held<CSeekingFilter> source(new CSeekingFilter);
  IPin* input = mInvert->GetPin(0);
  ASSERT_EQ(ConnectPins(&source->Pin(), input), S_OK);
  IUnknown* passThrough = nullptr;
  // The null owner makes this a free-standing object, kept alive by the returned reference and not
  // by the pin.
  ASSERT_EQ(CreatePosPassThru(nullptr, input, &passThrough), S_OK);
  IMediaPosition* position = nullptr;
  ASSERT_EQ(passThrough->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&position)), S_OK);
  REFTIME duration = 0;
  ASSERT_EQ(position->get_Duration(&duration), S_OK);
  // The older interface counts in seconds and the upstream in 100 ns units: 25000000 / 10000000 is
  // 2.5, and the 1.25 put below arrives as 12500000.
  EXPECT_DOUBLE_EQ(duration, 2.5);
  ASSERT_EQ(position->put_CurrentPosition(1.25), S_OK);
  EXPECT_EQ(source->Pin().mSeeking.mCurrent, 12500000);
  EXPECT_EQ(source->Pin().mSeeking.mCurrentFlags, AM_SEEKING_AbsolutePositioning);
  LONG forward = OAFALSE, backward = OATRUE;
  ASSERT_EQ(position->CanSeekForward(&forward), S_OK);
  ASSERT_EQ(position->CanSeekBackward(&backward), S_OK);
  EXPECT_EQ(forward, OAFALSE) << "the upstream can seek absolutely, not forwards";
  EXPECT_EQ(backward, OAFALSE);
  EXPECT_EQ(position->put_PrerollTime(1.0), E_NOTIMPL);
  position->Release();
  passThrough->Release();
  DisconnectPins(&source->Pin(), input);
}

}  // namespace
