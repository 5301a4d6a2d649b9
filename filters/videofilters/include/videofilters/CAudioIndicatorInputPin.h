#pragma once
// The audio indicator's input: PCM audio only. Samples are taken only while the filter streams
// (the base checks refuse them when stopped or flushing, and nothing is queued then).
#include "dshowbase/CBaseInputPin.h"

class CAudioIndicatorFilter;

class CAudioIndicatorInputPin : public CBaseInputPin {
 public:
  CAudioIndicatorInputPin(CAudioIndicatorFilter* filter, CCritSec* receiveLock, HRESULT* phr);

  // MEDIATYPE_Audio with MEDIASUBTYPE_PCM; E_FAIL otherwise.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The wave format goes to the indicator, then the base's.
  HRESULT SetMediaType(const CMediaType* type) override;
  // The base checks; a sample they let through (a new type taken first) becomes one level.
  HRESULT Receive(IMediaSample* sample) override;
  // The output ends its stream once the queued levels are out.
  HRESULT EndOfStream() override;
  // The indicator stops (a waiting output returns), then the base's.
  HRESULT Inactive() override;

 private:
  CAudioIndicatorFilter* const mFilter;
};
