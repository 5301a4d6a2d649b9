#pragma once
// The audio renderer ("Audio"): takes PCM and consumes each sample at its time on the clock, so
// a graph with it plays at the pace of the sound. It is a reference clock too, which the graph
// chooses for playback: the machine's monotonic time, as no sound device is driven here.
#include "dshowbase/CBaseReferenceClock.h"
#include "dshowbase/CBaseRenderer.h"

class CAudioRenderer final : public CBaseRenderer {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);

  // IReferenceClock is the renderer's clock.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckMediaType(const CMediaType* type) override;
  // The sample's time has come: its sound is consumed.
  HRESULT DoRenderSample(IMediaSample* sample) override { return S_OK; }

 private:
  CAudioRenderer(LPUNKNOWN outer, HRESULT* phr);

  CBaseReferenceClock mClock;
};
