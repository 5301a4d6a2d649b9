/*
 * Accepts PCM audio and passes its format and data on to the filter, which turns them into levels
 * for the output pin. Nothing is sent downstream from here: the output pin's own thread delivers
 * the frames and the end of the stream.
 */
#include "videofilters/CAudioIndicatorInputPin.h"

#include <algorithm>

#include "dshow/MediaTypes.h"
#include "videofilters/CAudioIndicatorFilter.h"

CAudioIndicatorInputPin::CAudioIndicatorInputPin(CAudioIndicatorFilter* filter, CCritSec* receiveLock, HRESULT* phr)
    : CBaseInputPin("audio indicator input", filter, receiveLock, phr, u"Input"), mFilter(filter) {}

HRESULT CAudioIndicatorInputPin::CheckMediaType(const CMediaType* type) {
  return type && type->majortype == MEDIATYPE_Audio && type->subtype == MEDIASUBTYPE_PCM ? S_OK : E_FAIL;
}

HRESULT CAudioIndicatorInputPin::SetMediaType(const CMediaType* type) {
  if (type) mFilter->TakeWaveFormat(*type);
  return CBaseInputPin::SetMediaType(type);
}

HRESULT CAudioIndicatorInputPin::Receive(IMediaSample* sample) {
  const HRESULT hr = CBaseInputPin::Receive(sample);
  // S_FALSE from the base means the pin is flushing, so anything but S_OK drops the sample.
  if (hr != S_OK) return hr;
  const AM_SAMPLE2_PROPERTIES& props = *SampleProps();
  // A format change comes with the first sample that uses it, so it must be applied before that
  // sample's data is measured.
  if (props.dwSampleFlags & AM_SAMPLE_TYPECHANGED) {
    const CMediaType changed(*props.pMediaType);
    SetMediaType(&changed);
  }
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data)) || !data) return S_OK;
  REFERENCE_TIME start = 0, stop = 0;
  sample->GetTime(&start, &stop);
  // A length beyond the buffer is not read past it.
  const LONG length = std::min(sample->GetActualDataLength(), sample->GetSize());
  // Times come in units of 100 ns and are passed on in seconds: 5000000 becomes 0.5.
  mFilter->AddData(data, length, start * 1e-7, stop * 1e-7);
  return S_OK;
}

HRESULT CAudioIndicatorInputPin::EndOfStream() {
  // The output thread may still have stored levels to send, so the end is only noted here;
  // WaitFrame returns false once they are gone.
  mFilter->EndOfStream();
  return S_OK;
}

HRESULT CAudioIndicatorInputPin::Inactive() {
  mFilter->StopStreaming();
  return CBaseInputPin::Inactive();
}
