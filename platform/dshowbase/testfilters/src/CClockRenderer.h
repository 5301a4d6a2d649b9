#pragma once
// A renderer that is its own graph's clock candidate: the filter answers IReferenceClock with a
// clock it holds as part of itself (its references are the filter's).
#include <atomic>

#include "dshowbase/CBaseReferenceClock.h"
#include "dshowbase/CBaseRenderer.h"
#include "lxtestfilters/TestFilters.h"

class CClockRenderer final : public CBaseRenderer, public ILxTestClockRenderer {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT Pause() override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT DoRenderSample(IMediaSample* sample) override;

  HRESULT GetPresented(LONG* samples) override;

 private:
  CClockRenderer(LPUNKNOWN outer, HRESULT* phr);

  CBaseReferenceClock mClock;
  std::atomic<LONG> mPresented{0};
};
