#include <gtest/gtest.h>

#include "TestFilters.h"

namespace {

// Seeking of an upstream pin: a duration and the last positions set.
class CSeeking final : public IMediaSeeking {
 public:
  explicit CSeeking(IUnknown* owner) : mOwner(owner) {}
  HRESULT QueryInterface(REFIID iid, void** object) override { return mOwner->QueryInterface(iid, object); }
  ULONG AddRef() override { return mOwner->AddRef(); }
  ULONG Release() override { return mOwner->Release(); }

  HRESULT GetCapabilities(DWORD* c) override {
    *c = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetDuration;
    return S_OK;
  }
  HRESULT CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
  HRESULT IsFormatSupported(const GUID* f) override { return *f == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE; }
  HRESULT QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT GetTimeFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT GetDuration(LONGLONG* d) override {
    *d = 25000000;
    return S_OK;
  }
  HRESULT GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT GetCurrentPosition(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG*, DWORD) override {
    position = *current;
    flags = currentFlags;
    return S_OK;
  }
  HRESULT GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT SetRate(double r) override {
    rate = r;
    return S_OK;
  }
  HRESULT GetRate(double*) override { return E_NOTIMPL; }
  HRESULT GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

  LONGLONG position = 0;
  DWORD flags = 0;
  double rate = 1.0;

 private:
  IUnknown* mOwner;
};

// A push pin that seeks, on a filter of its own.
class CSeekingPin : public CPushPin {
 public:
  CSeekingPin(CBaseFilter* filter, CCritSec* lock) : CPushPin(filter, lock) {}
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(&seeking), object);
    return CPushPin::NonDelegatingQueryInterface(iid, object);
  }
  CSeeking seeking{static_cast<IPin*>(this)};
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
  CCritSec mLock;
  CSeekingPin mPin;
};

class CPosPassThruTest : public ::testing::Test {
 protected:
  CPosPassThruTest() : mInvert(new CInvertFilter) {}

  static IMediaSeeking* SeekingOf(IPin* pin) {
    IMediaSeeking* seeking = nullptr;
    EXPECT_EQ(pin->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
    return seeking;
  }

  Held<CInvertFilter> mInvert;
};

TEST_F(CPosPassThruTest, TheOutputPinsSeekingAsksTheUpstreamPinOfItsInput) {
  IMediaSeeking* seeking = SeekingOf(mInvert->GetPin(1));
  LONGLONG duration = 0;
  EXPECT_EQ(seeking->GetDuration(&duration), VFW_E_NOT_CONNECTED);
  {
    Held<CPushFilter> plain(new CPushFilter);
    plain->Pin().offered = {VideoType(MEDIASUBTYPE_RGB8)};
    ASSERT_EQ(ConnectPins(&plain->Pin(), mInvert->GetPin(0)), S_OK);
    EXPECT_EQ(seeking->GetDuration(&duration), E_NOTIMPL);  // a pin that cannot seek
    DisconnectPins(&plain->Pin(), mInvert->GetPin(0));
  }
  Held<CSeekingFilter> source(new CSeekingFilter);
  ASSERT_EQ(ConnectPins(&source->Pin(), mInvert->GetPin(0)), S_OK);
  ASSERT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 25000000);
  LONGLONG position = 5000000;
  ASSERT_EQ(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  EXPECT_EQ(source->Pin().seeking.position, 5000000);
  EXPECT_EQ(source->Pin().seeking.flags, AM_SEEKING_AbsolutePositioning);
  EXPECT_EQ(seeking->SetRate(2.0), S_OK);
  EXPECT_EQ(source->Pin().seeking.rate, 2.0);
  seeking->Release();
  DisconnectPins(&source->Pin(), mInvert->GetPin(0));
}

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
  ASSERT_EQ(CreatePosPassThru(nullptr, input, &passThrough), S_OK);
  IMediaPosition* position = nullptr;
  ASSERT_EQ(passThrough->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&position)), S_OK);
  REFTIME duration = 0;
  ASSERT_EQ(position->get_Duration(&duration), S_OK);
  EXPECT_DOUBLE_EQ(duration, 2.5);
  ASSERT_EQ(position->put_CurrentPosition(1.25), S_OK);
  EXPECT_EQ(source->Pin().seeking.position, 12500000);
  EXPECT_EQ(source->Pin().seeking.flags, AM_SEEKING_AbsolutePositioning);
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
