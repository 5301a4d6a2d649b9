#include "dshowbase/CSource.h"

#include <algorithm>
#include <new>
#include <string>

#include "BaseLog.h"
#include "WideText.h"
#include "dshow/Errors.h"

namespace {

// How long a worker whose allocator was decommitted waits for the stop that decommitted it.
constexpr DWORD kStopCommandWait = 1000;

// The number an id spells in decimal digits; -1 for anything else.
int PinNumber(std::u16string_view id) {
  if (id.empty() || id.size() > 9) return -1;
  int number = 0;
  for (const char16_t digit : id) {
    if (digit < u'0' || digit > u'9') return -1;
    number = number * 10 + (digit - u'0');
  }
  return number;
}

}  // namespace

// Filter.

CSource::CSource(LPCSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT*) : CBaseFilter(name, outer, &m_cStateLock, clsid) {}

CSource::~CSource() {
  // Each pin leaves the array as it is deleted.
  while (!m_paStreams.empty()) delete m_paStreams.back();
}

int CSource::GetPinCount() {
  const CAutoLock lock(&m_cStateLock);
  return static_cast<int>(m_paStreams.size());
}

CBasePin* CSource::GetPin(int n) {
  const CAutoLock lock(&m_cStateLock);
  if (n < 0 || n >= static_cast<int>(m_paStreams.size())) return nullptr;
  return m_paStreams[static_cast<std::size_t>(n)];
}

HRESULT CSource::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  *pin = nullptr;
  CBasePin* found = GetPin(PinNumber(id) - 1);
  if (!found) return VFW_E_NOT_FOUND;
  return GetInterface(static_cast<IPin*>(found), reinterpret_cast<void**>(pin));
}

HRESULT CSource::AddPin(CSourceStream* stream) {
  const CAutoLock lock(&m_cStateLock);
  try {
    m_paStreams.push_back(stream);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  IncrementPinVersion();
  return S_OK;
}

HRESULT CSource::RemovePin(CSourceStream* stream) {
  const CAutoLock lock(&m_cStateLock);
  const auto found = std::find(m_paStreams.begin(), m_paStreams.end(), stream);
  if (found == m_paStreams.end()) return S_FALSE;
  m_paStreams.erase(found);
  IncrementPinVersion();
  return S_OK;
}

int CSource::FindPinNumber(IPin* pin) {
  const CAutoLock lock(&m_cStateLock);
  for (std::size_t i = 0; i < m_paStreams.size(); ++i)
    if (static_cast<IPin*>(m_paStreams[i]) == pin) return static_cast<int>(i);
  return -1;
}

// Pin.

CSourceStream::CSourceStream(LPCSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName)
    : CAMThread(phr), CBaseOutputPin(objectName, filter, filter->pStateLock(), phr, pinName), m_pFilter(filter) {
  if (const HRESULT hr = filter->AddPin(this); FAILED(hr) && phr) *phr = hr;
}

CSourceStream::~CSourceStream() { m_pFilter->RemovePin(this); }

HRESULT CSourceStream::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking && m_pFilter->Seeking()) return GetInterface(m_pFilter->Seeking(), object);
  return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CSourceStream::Active() {
  const CAutoLock lock(m_pFilter->pStateLock());
  if (m_pFilter->IsActive()) return S_FALSE;
  // A source need not have all its pins connected.
  if (!IsConnected()) return S_OK;
  if (const HRESULT hr = CBaseOutputPin::Active(); FAILED(hr)) return hr;
  if (!Create()) {
    CBaseOutputPin::Inactive();
    return E_FAIL;
  }
  if (const HRESULT hr = Init(); FAILED(hr)) {
    // The worker has ended after answering.
    Close();
    CBaseOutputPin::Inactive();
    return hr;
  }
  return Pause();
}

HRESULT CSourceStream::Inactive() {
  const CAutoLock lock(m_pFilter->pStateLock());
  if (!IsConnected()) return S_OK;
  // Decommitting first lets a worker that waits for a buffer see the stop command.
  if (const HRESULT hr = CBaseOutputPin::Inactive(); FAILED(hr)) return hr;
  if (!ThreadExists()) return S_OK;
  if (const HRESULT hr = Stop(); FAILED(hr)) return hr;
  if (const HRESULT hr = Exit(); FAILED(hr)) return hr;
  Close();
  return S_OK;
}

HRESULT CSourceStream::QueryId(LPWSTR* id) {
  const int number = m_pFilter->FindPinNumber(this) + 1;
  if (number < 1) return VFW_E_NOT_FOUND;
  const std::string digits = std::to_string(number);
  return CopyWideText(std::u16string(digits.begin(), digits.end()), id);
}

HRESULT CSourceStream::CheckMediaType(const CMediaType* type) {
  const CAutoLock lock(&m_cMediaTypeLock);
  CMediaType offered;
  if (GetMediaType(&offered) != S_OK) return E_FAIL;
  return offered == *type ? S_OK : E_FAIL;
}

HRESULT CSourceStream::GetMediaType(int position, CMediaType* type) {
  const CAutoLock lock(&m_cMediaTypeLock);
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  return GetMediaType(type);
}

BOOL CSourceStream::CheckRequest(Command* command) {
  DWORD request = 0;
  if (!CAMThread::CheckRequest(&request)) return FALSE;
  *command = static_cast<Command>(request);
  return TRUE;
}

DWORD CSourceStream::ThreadProc() {
  Command command = GetRequest();
  for (; command != CMD_INIT; command = GetRequest()) Reply(static_cast<DWORD>(E_UNEXPECTED));
  if (const HRESULT hr = OnThreadCreate(); FAILED(hr)) {
    OnThreadDestroy();
    Reply(static_cast<DWORD>(hr));
    return 1;
  }
  Reply(S_OK);
  do {
    command = GetRequest();
    switch (command) {
      case CMD_PAUSE:
      case CMD_RUN:
        Reply(S_OK);
        DoBufferProcessingLoop();
        break;
      case CMD_STOP:
      case CMD_EXIT:
        Reply(S_OK);
        break;
      default:
        Reply(static_cast<DWORD>(E_NOTIMPL));
        break;
    }
  } while (command != CMD_EXIT);
  return FAILED(OnThreadDestroy()) ? 1 : 0;
}

HRESULT CSourceStream::DoBufferProcessingLoop() {
  OnThreadStartPlay();
  Command command = CMD_STOP;
  do {
    while (!CheckRequest(&command)) {
      IMediaSample* sample = nullptr;
      if (const HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) {
        // A stop decommits before its command comes, so a decommitted allocator is given time
        // for the command; any other failure, or no command in that time, ends the stream.
        if (hr == VFW_E_NOT_COMMITTED && WaitForRequest(kStopCommandWait)) continue;
        m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0);
        DeliverEndOfStream();
        return hr;
      }
      HRESULT hr = FillBuffer(sample);
      if (hr == S_OK) {
        hr = Deliver(sample);
        sample->Release();
        if (hr == S_OK) continue;
        // A downstream failure of its own (reported there) still ends the stream here; a stop
        // or flush downstream is followed by a command to this worker.
        if (!StoppedOrFlushing(hr)) DeliverEndOfStream();
        return S_OK;
      }
      sample->Release();
      // The error goes first: the end of stream below may complete the run, and a failed stream
      // must not read as a finished one.
      if (hr != S_FALSE) {
        kBaseLog.Refuse(hr, "FillBuffer", "the source failed: the run is aborted and the stream ended");
        m_pFilter->NotifyEvent(EC_ERRORABORT, hr, 0);
      }
      DeliverEndOfStream();
      return hr == S_FALSE ? S_OK : hr;
    }
    // Pause and run leave the loop going; the stop command is answered by ThreadProc.
    if (command == CMD_RUN || command == CMD_PAUSE)
      Reply(S_OK);
    else if (command != CMD_STOP)
      Reply(static_cast<DWORD>(E_UNEXPECTED));
  } while (command != CMD_STOP);
  return S_FALSE;
}
