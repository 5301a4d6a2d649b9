/*
 * Pulls a byte range from an upstream IAsyncReader on a worker thread and hands it on piece by
 * piece to OnPulled. Connecting obtains the reader and then the allocator, Active commits the
 * allocator, and only then can StartPulling set the range and create the thread. The worker uses
 * the reader, the allocator and the range without the filter's lock, so StopPulling has to end it
 * before any of them changes.
 */
#include "dshowbase/CPullInputPin.h"

#include <algorithm>

#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "dshowbase/CBaseFilter.h"
#include "win32/Time.h"

namespace {

constexpr LONG kReadBuffers = 4;
constexpr LONG kReadBufferSize = 64 * 1024;

// With an alignment of 512, 1000 becomes 512. The value must not be negative, because the
// remainder would then round it up.
LONGLONG AlignDown(LONGLONG value, LONG alignment) { return value - value % alignment; }

}  // namespace

CPullInputPin::CPullInputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName)
    : CBasePin(objectName, filter, lock, phr, pinName, PINDIR_INPUT), CAMThread(phr) {}

// The worker has to be gone before BreakConnect releases the reader and allocator it uses.
CPullInputPin::~CPullInputPin() {
  StopPulling();
  BreakConnect();
}

HRESULT CPullInputPin::CheckConnect(IPin* pin) {
  if (const HRESULT hr = CBasePin::CheckConnect(pin); FAILED(hr)) return hr;
  return pin->QueryInterface(IID_IAsyncReader, reinterpret_cast<void**>(&m_pReader));
}

HRESULT CPullInputPin::CompleteConnect(IPin*) {
  ALLOCATOR_PROPERTIES wanted{};
  GetReadProperties(&wanted);
  return m_pReader->RequestAllocator(nullptr, &wanted, &m_pAllocator);
}

HRESULT CPullInputPin::BreakConnect() {
  if (m_pAllocator) {
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  if (m_pReader) {
    m_pReader->Release();
    m_pReader = nullptr;
  }
  return S_OK;
}

HRESULT CPullInputPin::Active() {
  const CAutoLock lock(m_pLock);
  if (!m_pAllocator) return VFW_E_NO_ALLOCATOR;
  const HRESULT hr = m_pAllocator->Commit();
  mCommitted = SUCCEEDED(hr);
  return hr;
}

HRESULT CPullInputPin::Inactive() {
  const CAutoLock lock(m_pLock);
  StopPulling();
  mCommitted = false;
  return m_pAllocator ? m_pAllocator->Decommit() : S_OK;
}

HRESULT CPullInputPin::StartPulling(LONGLONG start, LONGLONG stop) {
  const CAutoLock lock(m_pLock);
  if (!m_pReader) return VFW_E_NOT_CONNECTED;
  if (!mCommitted) return VFW_E_NOT_COMMITTED;
  // A pull that is still running is ended first, since its thread reads the members set below.
  StopPulling();
  LONGLONG total = 0;
  LONGLONG available = 0;
  if (const HRESULT hr = m_pReader->Length(&total, &available); FAILED(hr)) return hr;
  ALLOCATOR_PROPERTIES properties{};
  if (const HRESULT hr = m_pAllocator->GetProperties(&properties); FAILED(hr)) return hr;
  // The start moves down to the alignment, so OnPulled may see bytes from before the requested
  // start. With alignment 512, start 1000, stop -1 and 5000 bytes in total, the range is 512 to
  // 5000.
  mStart = AlignDown(std::max<LONGLONG>(start, 0), std::max<LONG>(properties.cbAlign, 1));
  mStop = stop < 0 || stop > total ? total : stop;
  mStopping = false;
  return Create() ? S_OK : E_FAIL;
}

HRESULT CPullInputPin::StopPulling() {
  const CAutoLock lock(m_pLock);
  if (!ThreadExists()) return S_FALSE;
  // The flag goes first: a read that the flush cancels must not read as a failure.
  mStopping = true;
  m_pReader->BeginFlush();
  // Waits until ThreadProc replies, which it does after PullRange has returned. The flush ends
  // only once the thread is gone.
  CallWorker(CMD_STOP);
  Close();
  m_pReader->EndFlush();
  return S_OK;
}

void CPullInputPin::OnPullError(HRESULT hr) { m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0); }

// These are only wishes: the allocator agreed with the reader may differ, so its properties are
// read back before use.
void CPullInputPin::GetReadProperties(ALLOCATOR_PROPERTIES* properties) {
  *properties = {kReadBuffers, kReadBufferSize, 1, 0};
}

DWORD CPullInputPin::ThreadProc() {
  const HRESULT hr = PullRange();
  if (hr == S_OK)
    OnPullEnd();
  else if (FAILED(hr) && !mStopping)
    OnPullError(hr);
  // The thread stays until it is told to stop, so that StopPulling always finds it.
  GetRequest();
  Reply(S_OK);
  return 0;
}

HRESULT CPullInputPin::PullRange() {
  ALLOCATOR_PROPERTIES properties{};
  if (const HRESULT hr = m_pAllocator->GetProperties(&properties); FAILED(hr)) return hr;
  const LONG alignment = std::max<LONG>(properties.cbAlign, 1);
  for (LONGLONG position = mStart; position < mStop; position += properties.cbBuffer) {
    if (mStopping) return S_FALSE;
    const HRESULT hr = PullPiece(position, alignment);
    // VFW_S_NO_MORE_ITEMS is PullPiece's sign for the last piece and becomes a normal end. Any
    // other result than S_OK, including one from OnPulled, stops the loop and is passed up.
    if (hr != S_OK) return hr == VFW_S_NO_MORE_ITEMS ? S_OK : hr;
  }
  return S_OK;
}

HRESULT CPullInputPin::PullPiece(LONGLONG position, LONG alignment) {
  IMediaSample* sample = nullptr;
  if (const HRESULT hr = m_pAllocator->GetBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
  // The last piece is rounded up to the alignment: the reader stops at the end of the stream.
  const LONGLONG wanted = std::min<LONGLONG>(sample->GetSize(), mStop - position);
  // With 1000 bytes left, alignment 512 and a large enough buffer, wanted is 1000 and length 1024.
  const LONGLONG length = std::min<LONGLONG>(sample->GetSize(), (wanted + alignment - 1) / alignment * alignment);
  // IAsyncReader takes byte offsets in the sample's time fields, multiplied by the units in a
  // second.
  REFERENCE_TIME start = position * kUnitsPerSecond;
  REFERENCE_TIME stop = (position + length) * kUnitsPerSecond;
  sample->SetTime(&start, &stop);
  HRESULT hr = m_pReader->Request(sample, 0);
  if (FAILED(hr)) {
    sample->Release();
    return hr;
  }
  // After a successful Request the sample's reference comes back through WaitForNext, so from here
  // on done is released and sample is not.
  IMediaSample* done = nullptr;
  DWORD_PTR user = 0;
  hr = m_pReader->WaitForNext(INFINITE, &done, &user);
  if (FAILED(hr)) {
    if (done) done->Release();
    return hr;
  }
  const bool last = hr == S_FALSE || position + wanted >= mStop;
  // Cuts off what was read only for the alignment, 24 bytes in the example above, so OnPulled sees
  // nothing beyond mStop.
  if (done->GetActualDataLength() > wanted) done->SetActualDataLength(static_cast<LONG>(wanted));
  hr = OnPulled(done);
  done->Release();
  if (hr != S_OK) return hr;
  return last ? VFW_S_NO_MORE_ITEMS : S_OK;
}
