/*
 * Gives video a constant frame rate, or in pass mode closes the gaps between samples. Receive
 * chooses for each media sample: Regulate asks the grid for its slots and delivers the sample and
 * copies of it there, while Pass keeps it in mHeld until the successor shows where it stops. On
 * the connection side CompleteConnect keeps the upstream's own type on the input and the same type
 * with the target frame time on the output. A stop or flush drops the held sample and restarts the
 * grid; a new segment or the end of stream delivers the held sample first.
 */
#include "pulsefilters/CPulseRegulatorFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "enginebase/CFieldRemover.h"
#include "filterbase/UPageList.h"
#include "mediatypes/UDirectShowUtils.h"
#include "pulsefilters/CPulseRegulatorInputPin.h"
#include "pulsefilters/CPulseRegulatorOutputPin.h"
#include "pulsefilters/UVideoFormat.h"

namespace {

// Regulate mode runs at this rate when neither the caller nor the upstream gave one.
constexpr double kDefaultRate = 30.0;

// How the copies of an interlaced frame are made progressive; `interlaced` false: not at all.
struct SFieldLayout {
  bool interlaced = false;
  bool keepSecond = false;
  int width = 0;
  int height = 0;
  EColorFormat color{};
};

// Two fields in each sample of a VIDEOINFOHEADER2 output.
SFieldLayout ReadFieldLayout(const CMediaType& type) {
  SFieldLayout layout;
  if (type.formattype != FORMAT_VideoInfo2 || !UVideoFormat::HasVideoBlock(type)) return layout;
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER2*>(type.Format());
  const DWORD flags = info->dwInterlaceFlags;
  if (!(flags & AMINTERLACE_IsInterlaced) || (flags & AMINTERLACE_1FieldPerSample)) return layout;
  layout.interlaced = true;
  layout.keepSecond = !(flags & AMINTERLACE_Field1First);
  // A header without a width or height takes it from the target rectangle's right or bottom edge.
  layout.width = info->bmiHeader.biWidth != 0 ? info->bmiHeader.biWidth : info->rcTarget.right;
  layout.height = info->bmiHeader.biHeight != 0 ? info->bmiHeader.biHeight : info->rcTarget.bottom;
  layout.color = UDirectShowUtils::GetColorFormat(&type);
  return layout;
}

}  // namespace

CUnknown* CPulseRegulatorFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CPulseRegulatorFilter(outer, phr);
  if (!filter) *phr = E_OUTOFMEMORY;
  return filter;
}

CPulseRegulatorFilter::CPulseRegulatorFilter(LPUNKNOWN outer, HRESULT* phr)
    : CPassThroughFilter(nullptr, outer, CLSID_PulseRegulatorFilter, phr) {}

CPulseRegulatorFilter::~CPulseRegulatorFilter() { ReleaseHeld(); }

HRESULT CPulseRegulatorFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IPulseRegulator || iid == IID_IPulseRegulatorProperties)
    return GetInterface(static_cast<IPulseRegulator*>(this), object);
  if (iid == IID_ISpecifyPropertyPages) return GetInterface(static_cast<ISpecifyPropertyPages*>(this), object);
  return CPassThroughFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CPulseRegulatorFilter::SetFrameRate(double rate) {
  // Written as a negation so that NaN is refused too. Since 0 is refused as well, 0 in mFrameRate
  // keeps meaning that no rate is set.
  if (!(rate > 0) || !std::isfinite(rate)) return E_INVALIDARG;
  mFrameRate = rate;
  return S_OK;
}

HRESULT CPulseRegulatorFilter::GetFrameRate(double* rate) {
  if (!rate) return E_POINTER;
  *rate = mFrameRate;
  return S_OK;
}

HRESULT CPulseRegulatorFilter::SetRegulate(bool regulate) {
  mRegulate = regulate;
  return S_OK;
}

HRESULT CPulseRegulatorFilter::GetPages(CAUUID* pages) { return UPageList::Fill(pages, {CLSID_PulseRegulatorPage}); }

CBasePin* CPulseRegulatorFilter::GetPin(int n) {
  if (!MakePins<CPulseRegulatorInputPin, CPulseRegulatorOutputPin>(this, u"Input", u"Output")) return nullptr;
  return PinAt(n);
}

CPulseRegulatorOutputPin* CPulseRegulatorFilter::RegulatorOutput() const {
  return static_cast<CPulseRegulatorOutputPin*>(m_pOutput);
}

HRESULT CPulseRegulatorFilter::CheckTransform(const CMediaType* in, const CMediaType* out) {
  return UVideoFormat::IsVideoFormat(*in) && UVideoFormat::IsVideoFormat(*out) ? S_OK : E_FAIL;
}

HRESULT CPulseRegulatorFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  if (const HRESULT hr = CPassThroughFilter::DecideBufferSize(allocator, properties); FAILED(hr)) return hr;
  // Pass mode keeps one buffer in mHeld while upstream fills the next, so a count of 1 becomes 2.
  ++properties->cBuffers;
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(properties, &granted);
}

double CPulseRegulatorFilter::UpstreamRate() const {
  if (!m_pInput || !m_pInput->IsConnected()) return 0;
  const REFERENCE_TIME frameTime = UVideoFormat::FrameTime(m_pInput->CurrentMediaType());
  return frameTime != 0 ? 10000000.0 / static_cast<double>(frameTime) : 0;
}

bool CPulseRegulatorFilter::FindUpstreamType(const AM_MEDIA_TYPE& like, CMediaType* found) const {
  IEnumMediaTypes* types = nullptr;
  if (!m_pInput->IsConnected() || FAILED(m_pInput->GetConnected()->EnumMediaTypes(&types))) return false;
  bool matched = false;
  AM_MEDIA_TYPE* type = nullptr;
  while (!matched && types->Next(1, &type, nullptr) == S_OK) {
    matched = UVideoFormat::EqualBesidesFrameTime(*type, like);
    // Copied before DeleteMediaType frees the enumerated type; without a match, found stays
    // untouched.
    if (matched) *found = *type;
    DeleteMediaType(type);
  }
  types->Release();
  return matched;
}

CMediaType CPulseRegulatorFilter::Retimed(const AM_MEDIA_TYPE& type) const {
  CMediaType retimed(type);
  // Without a rate of its own or the upstream's, the output announces the one it will regulate to.
  const double rate = mFrameRate;
  // With a rate of 0 in pass mode the frame time stays as it was; in regulate mode the default of
  // 30 gives 333333.
  UVideoFormat::SetFrameRate(retimed, rate == 0 && mRegulate ? kDefaultRate : rate);
  return retimed;
}

HRESULT CPulseRegulatorFilter::CompleteConnect(PIN_DIRECTION direction, IPin*) {
  // Only an unset rate is filled in, so one chosen by the caller survives reconnects.
  if (mFrameRate == 0)
    if (const double upstream = UpstreamRate(); upstream > 0) mFrameRate = upstream;
  if (!m_pGraph) return VFW_E_NOT_IN_GRAPH;
  CMediaType upstream;
  if (direction == PINDIR_OUTPUT) {
    if (!m_pInput->IsConnected()) return S_OK;
    const bool found = FindUpstreamType(m_pOutput->CurrentMediaType(), &upstream);
    // The output has just settled on a type, so the input is reconnected with the upstream type
    // that matches it apart from the frame time.
    return ReconnectPin(m_pInput, found ? &upstream : nullptr);
  }
  if (!m_pOutput->IsConnected() || !FindUpstreamType(m_pOutput->CurrentMediaType(), &upstream)) return S_OK;
  // The input already has the type that belongs to the output, which ends the round of reconnects.
  if (upstream == m_pInput->CurrentMediaType()) return S_OK;
  // Here the input's type is another one than the output stands for, so the output follows it,
  // re-timed.
  if (!FindUpstreamType(m_pInput->CurrentMediaType(), &upstream)) return S_OK;
  const CMediaType output = Retimed(upstream);
  return ReconnectPin(m_pOutput, &output);
}

HRESULT CPulseRegulatorFilter::StopStreaming() {
  ReleaseHeld();
  mGrid.Reset();
  mFirstSample = true;
  return CPassThroughFilter::StopStreaming();
}

void CPulseRegulatorFilter::ReleaseHeld() {
  if (mHeld) mHeld->Release();
  mHeld = nullptr;
  mLastDuration = 0;
}

void CPulseRegulatorFilter::AttachFirstType(IMediaSample* sample) {
  mFirstSample = false;
  AM_MEDIA_TYPE* own = nullptr;
  // A sample with a type of its own keeps it; GetMediaType returned a copy, which has to be freed.
  if (sample->GetMediaType(&own) == S_OK && own) {
    DeleteMediaType(own);
    return;
  }
  CMediaType type = Retimed(m_pOutput->CurrentMediaType());
  sample->SetMediaType(&type);
}

HRESULT CPulseRegulatorFilter::Receive(IMediaSample* sample) {
  if (!sample) return E_FAIL;
  if (mFirstSample) AttachFirstType(sample);
  if (m_pInput->SampleProps()->dwStreamId != AM_STREAM_MEDIA) return CPassThroughFilter::Receive(sample);
  if (!mRegulate) return Pass(sample);
  double rate = mFrameRate;
  // Stored, so that GetFrameRate and the types offered later show the rate in use.
  if (rate == 0) mFrameRate = rate = kDefaultRate;
  return Regulate(sample, rate);
}

void CPulseRegulatorFilter::Deinterlace(IMediaSample* copy) {
  const SFieldLayout layout = ReadFieldLayout(m_pOutput->CurrentMediaType());
  BYTE* data = nullptr;
  if (!layout.interlaced || FAILED(copy->GetPointer(&data))) return;
  CFieldRemover remover;
  remover.SetVideoFrame(data, layout.color, layout.width, layout.height, layout.keepSecond);
  remover.Process();
}

HRESULT CPulseRegulatorFilter::DeliverInSlot(IMediaSample* sample, LONGLONG slot, double rate) {
  REFERENCE_TIME start = CPulseGrid::SlotTime(slot, rate);
  // The stop is the start of the next slot, rounded the same way, so neighbours meet exactly: at
  // 30, slot 2 runs from 666667 to 1000000.
  REFERENCE_TIME stop = CPulseGrid::SlotTime(slot + 1, rate);
  sample->SetTime(&start, &stop);
  sample->SetDiscontinuity(FALSE);
  return m_pOutput->Deliver(sample);
}

HRESULT CPulseRegulatorFilter::Regulate(IMediaSample* sample, double rate) {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  if (FAILED(sample->GetTime(&start, &stop))) start = stop = 0;
  // At 30 a sample from 0 to 1000000 gets slots 0 to 2, that is first 0 and end 3. Of two samples,
  // one from 0 to 166667 and one from there to 333333, both have end 1, so the second is dropped.
  const SPulseSlots slots = mGrid.Place(start, stop, rate);
  if (slots.end <= slots.first) return S_OK;
  // The further slots get copies of one copy made before the sample goes on, since downstream
  // may change the sample in place; the last slot gets that copy itself. Without a copy the
  // sample fills its own slot only.
  IMediaSample* copy = nullptr;
  const HRESULT copied = slots.Count() >= 2 ? Copy(sample, &copy) : S_OK;
  // Only the copy is changed, so the sample itself keeps both fields in its slot.
  if (copy) Deinterlace(copy);
  HRESULT hr = DeliverInSlot(sample, slots.first, rate);
  for (LONGLONG slot = slots.first + 1; copy && slot < slots.end && SUCCEEDED(hr); ++slot) {
    IMediaSample* filler = copy;
    // For slots 0 to 2, slot 1 gets a new copy and slot 2 the first copy itself, so two copies are
    // made in all.
    if (slot + 1 < slots.end && FAILED(hr = Copy(copy, &filler))) break;
    hr = DeliverInSlot(filler, slot, rate);
    filler->Release();
    // Its reference has just been released; null keeps the release after the loop from doing it
    // again.
    if (filler == copy) copy = nullptr;
  }
  if (copy) copy->Release();
  // A failed first copy is reported although the sample itself was delivered.
  return SUCCEEDED(hr) ? copied : hr;
}

HRESULT CPulseRegulatorFilter::Pass(IMediaSample* sample) {
  if (!mHeld) {
    sample->AddRef();
    mHeld = sample;
    return S_OK;
  }
  REFERENCE_TIME heldStart = 0;
  REFERENCE_TIME heldStop = 0;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  mHeld->GetTime(&heldStart, &heldStop);
  sample->GetTime(&start, &stop);
  // Kept for the last sample, which has no successor: starts at 0 and 400000 give 400000, and
  // DeliverHeldClosed would stop the second at 800000.
  mLastDuration = start - heldStart;
  mHeld->SetTime(&heldStart, &start);
  mHeld->SetMediaTime(&heldStart, &start);
  mHeld->SetDiscontinuity(FALSE);
  const HRESULT hr = m_pOutput->Deliver(mHeld);
  mHeld->Release();
  sample->AddRef();
  mHeld = sample;
  return hr;
}

HRESULT CPulseRegulatorFilter::DeliverHeldClosed() {
  if (!mHeld) return S_OK;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  mHeld->GetTime(&start, &stop);
  stop = start + mLastDuration;
  mHeld->SetTime(&start, &stop);
  mHeld->SetMediaTime(&start, &stop);
  mHeld->SetDiscontinuity(FALSE);
  const HRESULT hr = m_pOutput->Deliver(mHeld);
  ReleaseHeld();
  return hr;
}

HRESULT CPulseRegulatorFilter::EndOfStream() {
  // Before the end of stream goes down, since downstream expects no sample after it.
  DeliverHeldClosed();
  mFirstSample = true;
  return CPassThroughFilter::EndOfStream();
}

HRESULT CPulseRegulatorFilter::BeginFlush() {
  // Downstream first: a Receive that waits there lets go of the receive lock.
  const HRESULT hr = CPassThroughFilter::BeginFlush();
  const CAutoLock receiving(&m_csReceive);
  ReleaseHeld();
  return hr;
}

HRESULT CPulseRegulatorFilter::EndFlush() {
  {
    const CAutoLock receiving(&m_csReceive);
    ReleaseHeld();
    mGrid.Reset();
  }
  return CPassThroughFilter::EndFlush();
}

HRESULT CPulseRegulatorFilter::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  {
    const CAutoLock receiving(&m_csReceive);
    // The held sample belongs to the old segment, so it has to reach downstream before the new one
    // is announced.
    DeliverHeldClosed();
    mGrid.Reset();
  }
  return CPassThroughFilter::NewSegment(start, stop, rate);
}
