#pragma once
// The noise reducer: an in-place filter that smooths isolated luma spikes of every frame in the
// sample's own buffer. It connects to any type; a type without a video block leaves the reducer
// on the frame it had. A type that comes with a sample reaches SetMediaType (the base applies it
// before Transform), so the reducer is re-targeted before that sample.
//
// Threads: SetMediaType at connection (filter lock) or on the streaming thread with Transform
// (receive lock); the reducer is only used under one of them at a time.
#include "enginebase/CNoiceReducer.h"
#include "filterbase/CPassThroughFilter.h"

class CNoiceReducerFilter : public CPassThroughFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  CNoiceReducerFilter(LPUNKNOWN outer, HRESULT* phr);

  // The base's, then the reducer takes the frame of a video type.
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
  // Reduces the sample's frame in place; S_OK.
  HRESULT Transform(IMediaSample* sample) override;

  // The reducer, for the tests' look at its frame.
  const CNoiceReducer& Reducer() const { return mReducer; }

 private:
  CNoiceReducer mReducer;
};
