/*
 * Answers type questions from the pin's stream and hands samples and the end of the stream to the
 * writer, both under the receive lock so that they cannot overlap.
 */
#include "CWmAsfInputPin.h"

#include "CWmAsfWriter.h"
#include "dshow/Errors.h"

CWmAsfInputPin::CWmAsfInputPin(CWmAsfWriter* writer, CCritSec* lock, HRESULT* phr, const SAsfStreamPlan& plan,
                               LPCWSTR name)
    : CBaseInputPin("asf writer input", writer, lock, phr, name), mWriter(writer), mStream(plan) {}

HRESULT CWmAsfInputPin::CheckMediaType(const CMediaType* type) { return mStream.Accepts(*type) ? S_OK : S_FALSE; }

HRESULT CWmAsfInputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  mStream.Preferred(type);
  return S_OK;
}

HRESULT CWmAsfInputPin::Receive(IMediaSample* sample) {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  // Any result but S_OK ends the call, S_FALSE included, so a sample the base turns away never
  // reaches the encoder.
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mWriter->Encode(this, sample);
}

HRESULT CWmAsfInputPin::EndOfStream() {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return mWriter->EndStream(this);
}
