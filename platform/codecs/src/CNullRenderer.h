#pragma once
// A renderer that takes any type and throws the samples away: the end of a graph that decodes
// for its own sake (a probe, a benchmark). It reports EC_COMPLETE at each end of stream and
// waits for no clock.
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"

class CNullRenderer;

class CNullRendererInputPin final : public CBaseInputPin {
 public:
  CNullRendererInputPin(CNullRenderer* filter, CCritSec* lock, HRESULT* phr);

  HRESULT CheckMediaType(const CMediaType* type) override;
  // Streaming thread.
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;
};

class CNullRenderer final : public CBaseFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CNullRenderer() override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? mPin : nullptr; }

 private:
  CNullRenderer(LPUNKNOWN outer, HRESULT* phr);

  CCritSec mLock;
  CNullRendererInputPin* mPin = nullptr;
};
