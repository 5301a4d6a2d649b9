/*
 * A renderer that holds each sample until its stream time is due and then hands it to
 * DoRenderSample. The input pin forwards samples under m_ReceiveLock, and Receive keeps the
 * streaming thread in WaitUntilDue until the time comes or a stop or flush sets m_bAbort and calls
 * Wake. m_InterfaceLock orders state changes, and m_RendererLock covers the held sample, the
 * advise and the end-of-stream flags. Where several are taken, m_InterfaceLock comes first, then
 * m_ReceiveLock, then m_RendererLock.
 */
#include "dshowbase/CBaseRenderer.h"

#include <new>
#include <string_view>

#include "BaseLog.h"
#include "WideText.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "win32/Sync.h"

// Input pin.

CRendererInputPin::CRendererInputPin(CBaseRenderer* renderer, HRESULT* phr, LPCWSTR pinName)
    : CBaseInputPin("renderer input pin", renderer, &renderer->m_InterfaceLock, phr, pinName), m_pRenderer(renderer) {}

HRESULT CRendererInputPin::QueryId(LPWSTR* id) { return CopyWideText(u"In", id); }

HRESULT CRendererInputPin::CheckMediaType(const CMediaType* type) { return m_pRenderer->CheckMediaType(type); }

HRESULT CRendererInputPin::SetMediaType(const CMediaType* type) {
  if (const HRESULT hr = CBaseInputPin::SetMediaType(type); FAILED(hr)) return hr;
  return m_pRenderer->SetMediaType(type);
}

HRESULT CRendererInputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = CBaseInputPin::CompleteConnect(receivePin); FAILED(hr)) return hr;
  return m_pRenderer->CompleteConnect(receivePin);
}

HRESULT CRendererInputPin::BreakConnect() {
  // The renderer goes first, while the pin still has its allocator.
  m_pRenderer->BreakConnect();
  return CBaseInputPin::BreakConnect();
}

HRESULT CRendererInputPin::Receive(IMediaSample* sample) {
  // Held for the whole wait and presentation. Stop and BeginFlush take the same lock to learn that
  // the streaming thread has left.
  const CAutoLock receiving(&m_pRenderer->m_ReceiveLock);
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return m_pRenderer->Receive(sample);
}

HRESULT CRendererInputPin::EndOfStream() {
  // The same lock as Receive, so the end of the stream cannot overtake a sample still waiting to
  // be presented.
  const CAutoLock receiving(&m_pRenderer->m_ReceiveLock);
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return m_pRenderer->EndOfStream();
}

HRESULT CRendererInputPin::BeginFlush() {
  if (!IsConnected()) return VFW_E_NOT_CONNECTED;
  // Called without m_ReceiveLock: a Receive that is waiting holds it, and this call is what ends
  // that wait.
  return m_pRenderer->BeginFlush();
}

HRESULT CRendererInputPin::EndFlush() {
  if (!IsConnected()) return VFW_E_NOT_CONNECTED;
  return m_pRenderer->EndFlush();
}

// Filter.

CBaseRenderer::CBaseRenderer(REFCLSID clsid, LPCSTR name, LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter(name, outer, &m_InterfaceLock, clsid),
      mAdviseEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      mWakeEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      mReadyEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {
  HRESULT hr = S_OK;
  m_pInputPin = new (std::nothrow) CRendererInputPin(this, &hr, u"In");
  if (m_pInputPin)
    m_pPosition = new (std::nothrow) CRendererPosPassThru("renderer position", GetOwner(), &hr, m_pInputPin);
  if (m_pPosition)
    hr = m_pPosition->NonDelegatingQueryInterface(IID_IUnknown, reinterpret_cast<void**>(&m_pPositionUnknown));
  if (!m_pInputPin || !m_pPosition) hr = E_OUTOFMEMORY;
  if (!mAdviseEvent || !mWakeEvent || !mReadyEvent) hr = E_OUTOFMEMORY;
  if (FAILED(hr) && phr) *phr = hr;
}

CBaseRenderer::~CBaseRenderer() {
  ClearPending();
  // Once its IUnknown has been fetched, the position object lives by its reference count; if that
  // never happened, it is deleted directly.
  if (m_pPositionUnknown)
    m_pPositionUnknown->Release();
  else
    delete m_pPosition;
  // Deleted outright, because Release on a pin only lowers the filter's count.
  delete m_pInputPin;
  for (HANDLE event : {mAdviseEvent, mWakeEvent, mReadyEvent})
    if (event) CloseHandle(event);
}

HRESULT CBaseRenderer::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking && m_pPositionUnknown) return m_pPositionUnknown->QueryInterface(iid, object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

CBasePin* CBaseRenderer::GetPin(int n) { return n == 0 ? m_pInputPin : nullptr; }

HRESULT CBaseRenderer::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  *pin = nullptr;
  if (std::u16string_view(id) != u"In" || !m_pInputPin) return VFW_E_NOT_FOUND;
  return GetInterface(static_cast<IPin*>(m_pInputPin), reinterpret_cast<void**>(pin));
}

HRESULT CBaseRenderer::Stop() {
  const CAutoLock lock(&m_InterfaceLock);
  if (IsStopped()) return S_OK;
  {
    const CAutoLock renderer(&m_RendererLock);
    // Set, and followed by Wake, before m_ReceiveLock is asked for below: a sample held in pause
    // would otherwise keep that lock for good.
    m_bAbort = true;
  }
  Wake();
  const HRESULT hr = CBaseFilter::Stop();
  // The streaming thread has let go of its sample once it leaves Receive.
  const CAutoLock receiving(&m_ReceiveLock);
  const CAutoLock renderer(&m_RendererLock);
  ClearPending();
  // Stopped is never on the way: a GetState waiting for the cue returns.
  SetReady(true);
  return hr;
}

HRESULT CBaseRenderer::Pause() {
  const CAutoLock lock(&m_InterfaceLock);
  // Only a start from the stopped state begins afresh. Pausing a running renderer keeps its held
  // sample and its end-of-stream flags.
  if (IsStopped()) {
    const CAutoLock renderer(&m_RendererLock);
    m_bAbort = false;
    m_bEOS = m_bEOSDelivered = m_bTimedEnd = false;
    SetReady(false);
    m_pPosition->ResetMediaTime();
  }
  if (const HRESULT hr = CBaseFilter::Pause(); FAILED(hr)) return hr;
  // A thread waiting on the clock drops its advise and then waits for the next change of state.
  Wake();
  // No sample can arrive to cue an unconnected renderer, so the pause is complete at once.
  if (!m_pInputPin->IsConnected()) return S_OK;
  const CAutoLock renderer(&m_RendererLock);
  // S_FALSE means the pause is still on its way; Receive or EndOfStream signals mReadyEvent later.
  const bool cued = m_pMediaSample || m_bEOS;
  SetReady(cued);
  return cued ? S_OK : S_FALSE;
}

HRESULT CBaseRenderer::Run(REFERENCE_TIME start) {
  const CAutoLock lock(&m_InterfaceLock);
  const HRESULT hr = CBaseFilter::Run(start);
  // Comes after the base call, so the woken thread sees the new state and asks the clock for its
  // sample's time.
  Wake();
  return hr;
}

// Takes no lock: the wait can last the whole timeout, and Stop needs m_InterfaceLock to end it.
HRESULT CBaseRenderer::GetState(DWORD timeout, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  *state = m_State;
  if (m_State != State_Paused || !m_pInputPin->IsConnected()) return S_OK;
  const bool cued = WaitForSingleObject(mReadyEvent, timeout) == WAIT_OBJECT_0;
  *state = m_State;  // a stop may have ended the wait
  return cued ? S_OK : VFW_S_STATE_INTERMEDIATE;
}

HRESULT CBaseRenderer::SetSyncSource(IReferenceClock* clock) {
  const CAutoLock lock(&m_InterfaceLock);
  const CAutoLock renderer(&m_RendererLock);
  return CBaseFilter::SetSyncSource(clock);
}

HRESULT CBaseRenderer::Receive(IMediaSample* sample) {
  if (const HRESULT hr = TakeSample(sample); hr != S_OK) return hr;
  const AM_SAMPLE2_PROPERTIES& props = *m_pInputPin->SampleProps();
  // A new type comes with its sample, before the sample is presented in it.
  if (props.dwSampleFlags & AM_SAMPLE_TYPECHANGED) {
    const CMediaType changed(*props.pMediaType);
    // Named with its class to bypass CRendererInputPin's override, which would call the renderer's
    // SetMediaType a second time.
    m_pInputPin->CBaseInputPin::SetMediaType(&changed);
    SetMediaType(&changed);
  }
  if (m_State == State_Paused) OnReceiveFirstSample(sample);
  {
    const CAutoLock renderer(&m_RendererLock);
    if (!m_bAbort) SetReady(true);
  }
  const bool timed = props.dwSampleFlags & AM_SAMPLE_TIMEVALID;
  // A sample without a time is due as soon as the renderer runs.
  const EWaitResult waited = WaitUntilDue(timed ? &props.tStart : nullptr);
  HRESULT hr = waited == kDue ? Present(sample) : S_FALSE;
  const CAutoLock renderer(&m_RendererLock);
  ClearPending();
  // An aborted wait answers VFW_E_WRONG_STATE after a stop and S_FALSE after a flush, so the
  // sender can tell them apart.
  if (waited == kAborted && IsStopped()) hr = VFW_E_WRONG_STATE;
  return hr;
}

// Holds the sample for its wait.
HRESULT CBaseRenderer::TakeSample(IMediaSample* sample) {
  const CAutoLock renderer(&m_RendererLock);
  if (m_bAbort) return IsStopped() ? VFW_E_WRONG_STATE : S_FALSE;
  // Also refuses samples after a failed Present, which sets m_bEOS as well.
  if (m_bEOS) return kBaseLog.Refuse(VFW_E_SAMPLE_REJECTED_EOS, "Receive", "a sample after the end of its stream");
  sample->AddRef();
  m_pMediaSample = sample;
  const AM_SAMPLE2_PROPERTIES& props = *m_pInputPin->SampleProps();
  m_bTimedEnd = props.dwSampleFlags & AM_SAMPLE_TIMEVALID;
  // Without a stop time the end is put one unit past the start: a start of 500 gives 501.
  m_tEOSTime = props.dwSampleFlags & AM_SAMPLE_STOPVALID ? props.tStop : props.tStart + 1;
  return S_OK;
}

HRESULT CBaseRenderer::Present(IMediaSample* sample) {
  // Called without m_RendererLock, so a stop or flush can still set m_bAbort while the sample is
  // being drawn.
  const HRESULT hr = DoRenderSample(sample);
  if (FAILED(hr)) {
    kBaseLog.Refuse(hr, "DoRenderSample", "the renderer failed: the run is aborted");
    NotifyEvent(EC_ERRORABORT, hr, 0);
    const CAutoLock renderer(&m_RendererLock);
    // Nothing more is taken in this segment, and its end completes nothing: the run has ended,
    // as aborted.
    m_bEOS = true;
    return hr;
  }
  const AM_SAMPLE2_PROPERTIES& props = *m_pInputPin->SampleProps();
  if (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) RegisterPosition(props.tStart);
  return S_OK;
}

void CBaseRenderer::RegisterPosition(REFERENCE_TIME streamTime) {
  // Stream times count from the segment's start: a segment at 20000000 and a sample at 5000000
  // register 25000000.
  m_pPosition->RegisterMediaTime(m_pInputPin->SegmentStart() + streamTime);
}

HRESULT CBaseRenderer::EndOfStream() {
  REFERENCE_TIME end = 0;
  bool timed = false;
  {
    const CAutoLock renderer(&m_RendererLock);
    if (m_bAbort || m_bEOS) return S_OK;
    // Set before the wait, so TakeSample refuses samples from here on.
    m_bEOS = true;
    timed = m_bTimedEnd;
    end = m_tEOSTime;
    // The end of the stream cues a paused renderer too; a stream with no samples would otherwise
    // never finish pausing.
    SetReady(true);
  }
  // The end is reached when the last sample's end is due, not when it was handed over.
  if (WaitUntilDue(timed ? &end : nullptr) == kAborted) return S_OK;
  {
    const CAutoLock renderer(&m_RendererLock);
    // Looked at again because a stop or flush may have come between the end of the wait and this
    // lock.
    if (m_bAbort || m_bEOSDelivered) return S_OK;
    m_bEOSDelivered = true;
  }
  if (timed) RegisterPosition(end);
  NotifyEvent(EC_COMPLETE, S_OK, 0);
  return S_OK;
}

HRESULT CBaseRenderer::BeginFlush() {
  {
    const CAutoLock renderer(&m_RendererLock);
    // The pin turns new samples away from here on, while m_bAbort ends the wait of the one already
    // inside.
    m_pInputPin->SetFlushing(true);
    m_bAbort = true;
  }
  Wake();
  // Once the streaming thread has left Receive, the held sample is released.
  const CAutoLock receiving(&m_ReceiveLock);
  const CAutoLock renderer(&m_RendererLock);
  ClearPending();
  return S_OK;
}

HRESULT CBaseRenderer::EndFlush() {
  const CAutoLock renderer(&m_RendererLock);
  m_bAbort = false;
  m_bEOS = m_bEOSDelivered = m_bTimedEnd = false;
  // A paused renderer cues again on the first sample after the flush.
  SetReady(false);
  m_pPosition->ResetMediaTime();
  // Last, because CheckStreaming reads the flag without this lock: a sample let through must find
  // the other flags already reset.
  m_pInputPin->SetFlushing(false);
  return S_OK;
}

// Each pass looks at the state under m_RendererLock and then waits without it, so Stop, Pause and
// flushes can get in. Only a running renderer returns kDue, and a pause in mid-wait just starts
// another pass.
CBaseRenderer::EWaitResult CBaseRenderer::WaitUntilDue(const REFERENCE_TIME* time) {
  for (;;) {
    bool advised = false;
    {
      const CAutoLock renderer(&m_RendererLock);
      if (m_bAbort) return kAborted;
      if (m_State == State_Running) {
        if (!time || !m_pClock) return kDue;
        // An advise still outstanding is kept. The clock signals at m_tStart plus the sample's
        // time: 1000 and 250 give 1250.
        if (!m_dwAdvise &&
            FAILED(m_pClock->AdviseTime(m_tStart, *time, reinterpret_cast<HEVENT>(mAdviseEvent), &m_dwAdvise))) {
          m_dwAdvise = 0;
          return kDue;  // a time the clock cannot wait for is presented at once
        }
      }
      advised = m_dwAdvise != 0;
    }
    // Paused: only a change of state ends the wait.
    const HANDLE events[] = {mAdviseEvent, mWakeEvent};
    // Both waits share one numbering, 0 for the advise and 1 for the wake: the single wait returns
    // 0 for its only event, and adding 1 makes it a wake.
    const DWORD woken = advised ? WaitForMultipleObjects(2, events, FALSE, INFINITE)
                                : WaitForSingleObject(mWakeEvent, INFINITE) + 1;
    const CAutoLock renderer(&m_RendererLock);
    if (woken == WAIT_OBJECT_0) {
      // The advise fires once, so its cookie is spent. If the renderer was paused meanwhile, a
      // later pass makes a new one.
      m_dwAdvise = 0;
      if (!m_bAbort && m_State == State_Running) return kDue;
    } else if (m_dwAdvise && m_pClock) {
      // Woken for a change: the advise is made again for the new state.
      m_pClock->Unadvise(m_dwAdvise);
      m_dwAdvise = 0;
      // The advise may have fired just before it was withdrawn; a leftover signal would present
      // the sample too early.
      ResetEvent(mAdviseEvent);
    }
  }
}

// mReadyEvent is a manual-reset event: once set, it lets each later GetState through until it is
// reset.
void CBaseRenderer::SetReady(bool ready) {
  if (ready)
    SetEvent(mReadyEvent);
  else
    ResetEvent(mReadyEvent);
}

// mWakeEvent resets itself but stays set until a wait consumes it, so a wake that falls between
// the state check and the wait is not lost. A leftover one costs an extra pass of the loop.
void CBaseRenderer::Wake() { SetEvent(mWakeEvent); }

// Callers hold m_RendererLock, except the destructor. Calling it twice does no harm, since the
// sample and the cookie are cleared.
void CBaseRenderer::ClearPending() {
  if (m_pMediaSample) {
    m_pMediaSample->Release();
    m_pMediaSample = nullptr;
  }
  if (m_dwAdvise && m_pClock) m_pClock->Unadvise(m_dwAdvise);
  m_dwAdvise = 0;
}
