/*
 * Implements a source filter whose output pin exists only after a successful load. Load opens the
 * file through mReader, lets DecideType settle mType, and only then stores the name and the pin,
 * so a non-null mPin is the sign of a loaded file that GetPinCount, GetPin and GetCurFile test
 * under mLock. The pin works on the filter's own reader and type through pointers.
 */
#include "CAsyncReader.h"

#include <cstring>
#include <new>
#include <string>

#include "UStreamProbe.h"
#include "com/Runtime.h"
#include "dshow/ClassIds.h"
#include "win32/CodePage.h"

CUnknown* CAsyncReader::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* reader = new (std::nothrow) CAsyncReader(outer, phr);
  if (!reader) *phr = E_OUTOFMEMORY;
  return reader;
}

CAsyncReader::CAsyncReader(LPUNKNOWN outer, HRESULT*)
    : CBaseFilter("file source", outer, &mLock, CLSID_AsyncReader) {}

HRESULT CAsyncReader::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IFileSourceFilter) return GetInterface(static_cast<IFileSourceFilter*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int CAsyncReader::GetPinCount() {
  const CAutoLock lock(&mLock);
  return mPin ? 1 : 0;
}

CBasePin* CAsyncReader::GetPin(int n) {
  const CAutoLock lock(&mLock);
  return n == 0 ? mPin.get() : nullptr;
}

HRESULT CAsyncReader::Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) {
  if (!fileName) return E_POINTER;
  const CAutoLock lock(&mLock);
  if (mPin) return E_UNEXPECTED;
  // A failure from here on leaves mPin empty, so Load may be called again; Open then replaces the
  // descriptor left by the earlier try.
  if (const HRESULT hr = mReader.Open(WideToUtf8(fileName)); FAILED(hr)) return hr;
  if (const HRESULT hr = DecideType(type); FAILED(hr)) return hr;
  HRESULT hr = S_OK;
  // The pin gets addresses of members declared before mPin, which are therefore destroyed after
  // it.
  auto pin = std::unique_ptr<CAsyncOutputPin>(new (std::nothrow) CAsyncOutputPin(this, &mLock, &hr, &mReader, &mType));
  if (!pin) return E_OUTOFMEMORY;
  if (FAILED(hr)) return hr;
  mFileName = fileName;
  mPin = std::move(pin);
  // Makes pin enumerators created before the load report that they are out of sync.
  IncrementPinVersion();
  return S_OK;
}

HRESULT CAsyncReader::DecideType(const AM_MEDIA_TYPE* given) {
  mType = CMediaType(&MEDIATYPE_Stream);
  mType.SetFormatType(&FORMAT_None);
  mType.SetVariableSize();
  if (given) {
    mType.SetType(&given->majortype);
    mType.SetSubtype(&given->subtype);
    return S_OK;
  }
  std::string head(UStreamProbe::kProbeBytes, '\0');
  LONG read = 0;
  const HRESULT hr = mReader.Read(0, static_cast<LONG>(head.size()), reinterpret_cast<BYTE*>(head.data()), &read);
  if (FAILED(hr)) return hr;
  // A file shorter than the probe gives S_FALSE, which is no failure: a 10-byte file leaves a
  // 10-byte head, an empty one an empty head.
  head.resize(static_cast<std::size_t>(read));
  const GUID subtype = UStreamProbe::Subtype(head);
  mType.SetSubtype(&subtype);
  return S_OK;
}

HRESULT CAsyncReader::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) {
  if (!fileName) return E_POINTER;
  *fileName = nullptr;
  const CAutoLock lock(&mLock);
  if (!mPin) return E_FAIL;
  // Counts the terminator: a name of 5 characters takes 6 * 2 = 12 bytes.
  const std::size_t bytes = (mFileName.size() + 1) * sizeof(OLECHAR);
  *fileName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*fileName) return E_OUTOFMEMORY;
  std::memcpy(*fileName, mFileName.c_str(), bytes);
  // The caller gets both results or neither, so the name is freed when the type cannot be copied.
  if (type && FAILED(CopyMediaType(type, &mType))) {
    CoTaskMemFree(*fileName);
    *fileName = nullptr;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}
