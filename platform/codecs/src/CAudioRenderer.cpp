/*
 * Plays PCM on the sound device when the base renderer calls DoRenderSample, and offers a member
 * clock as the filter's IReferenceClock. Leaving the stopped state opens the device, a flush
 * discards what it holds and stopping closes it. No device failure reaches the graph: samples are
 * still answered with S_OK, so streaming goes on in silence.
 */
#include "CAudioRenderer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "avlayer/UAvMediaTypes.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"

namespace {

// The device's buffer: enough to ride out a late streaming thread, short enough for the sound to
// stay close to the picture.
constexpr unsigned kLatencyMicroseconds = 100000;

// A variable that is set but empty counts as not set.
const char* DeviceName() {
  const char* named = getenv("LX_AUDIO_DEVICE");
  return named && *named ? named : "default";
}

// A machine without sound (a build server) would otherwise say so at every run.
void SayNoSoundOnce(const char* device, const std::string& why) {
  static std::atomic<bool> said{false};
  // The exchange lets exactly one caller through, even when several renderers fail at the same
  // time.
  if (said.exchange(true)) return;
  fprintf(stderr, "codecs: audio renderer: no sound device opens (\"%s\": %s); it keeps the clock without sound\n",
          device, why.c_str());
}

}  // namespace

CUnknown* CAudioRenderer::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID) {
  auto* renderer = new (std::nothrow) CAudioRenderer(outer, phr);
  if (!renderer) *phr = E_OUTOFMEMORY;
  return renderer;
}

CAudioRenderer::CAudioRenderer(LPUNKNOWN outer, HRESULT* phr)
    : CBaseRenderer(CLSID_DSoundRender, "audio renderer", outer, phr), mClock("audio clock", GetOwner(), phr) {
  CAlsaPlayback::SilenceLibraryMessages();
}

HRESULT CAudioRenderer::NonDelegatingQueryInterface(REFIID iid, void** object) {
  // The clock was built with this filter's owner, so references taken through it keep the filter
  // alive.
  if (iid == IID_IReferenceClock) return mClock.NonDelegatingQueryInterface(iid, object);
  return CBaseRenderer::NonDelegatingQueryInterface(iid, object);
}

HRESULT CAudioRenderer::CheckMediaType(const CMediaType* type) {
  DWORD rate = 0;
  WORD channels = 0, bits = 0;
  return UAvMediaTypes::ReadPcmType(*type, &rate, &channels, &bits) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CAudioRenderer::Pause() {
  const CAutoLock lock(&m_InterfaceLock);
  // Read before the base changes the state: a pause from running must not open the device again.
  const bool starting = IsStopped();
  const HRESULT hr = CBaseRenderer::Pause();
  if (starting && SUCCEEDED(hr) && m_pInputPin->IsConnected()) OpenDevice();
  return hr;
}

void CAudioRenderer::OpenDevice() {
  DWORD rate = 0;
  WORD channels = 0, bits = 0;
  if (!UAvMediaTypes::ReadPcmType(m_pInputPin->CurrentMediaType(), &rate, &channels, &bits)) return;
  const CAutoLock receiving(&m_ReceiveLock);
  if (mPlayback.IsOpen()) return;
  const char* device = DeviceName();
  if (std::string why; !mPlayback.Open(device, rate, channels, bits, kLatencyMicroseconds, &why))
    SayNoSoundOnce(device, why);
}

HRESULT CAudioRenderer::Stop() {
  const CAutoLock lock(&m_InterfaceLock);
  const HRESULT hr = CBaseRenderer::Stop();
  // Taken after the base has stopped; it waits for a write in progress, so the device never closes
  // under one.
  const CAutoLock receiving(&m_ReceiveLock);
  mPlayback.Close();
  return hr;
}

HRESULT CAudioRenderer::BeginFlush() {
  const HRESULT hr = CBaseRenderer::BeginFlush();
  const CAutoLock receiving(&m_ReceiveLock);
  mPlayback.Discard();
  return hr;
}

HRESULT CAudioRenderer::DoRenderSample(IMediaSample* sample) {
  if (!mPlayback.IsOpen()) return S_OK;
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data))) return S_OK;
  // A device that fails for good is given up; the clock and the run go on.
  if (!mPlayback.Write(data, static_cast<size_t>(sample->GetActualDataLength()))) {
    // Once closed, later samples take the early return above until a pause from stopped opens the
    // device again.
    mPlayback.Close();
    SayNoSoundOnce(DeviceName(), "the device failed while playing");
  }
  return S_OK;
}
