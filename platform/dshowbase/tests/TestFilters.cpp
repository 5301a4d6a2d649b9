#include "TestFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "ModuleTable.h"
#include "testsupport/Deadlines.h"

namespace {

// The invert and counting filters, which also have CreateInstance(), use CLSID_TestInvert and
// CLSID_TestCounting instead.
constexpr CLSID kSinkClass = MakeGuid("{6E0AF1B2-4C55-4E2B-9F60-6C39A1D0B201}");
constexpr CLSID kPushClass = MakeGuid("{6E0AF1B2-4C55-4E2B-9F60-6C39A1D0B202}");
constexpr CLSID kAddOneClass = MakeGuid("{6E0AF1B2-4C55-4E2B-9F60-6C39A1D0B204}");
constexpr CLSID kRendererClass = MakeGuid("{6E0AF1B2-4C55-4E2B-9F60-6C39A1D0B205}");


// QueryPinInfo() returns a counted filter pointer, so the pin must belong to a filter. Characters
// are narrowed one by one, which suits ASCII names only.
std::string PinName(IPin* pin) {
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  info.pFilter->Release();
  std::string name;
  for (const WCHAR* c = info.achName; *c; ++c) name += static_cast<char>(*c);
  return name;
}

// An empty list places no restriction, so a pin left unconfigured accepts every type.
bool Matches(const std::vector<CMediaType>& types, const CMediaType* type) {
  return types.empty() || std::find(types.begin(), types.end(), *type) != types.end();
}

// Follows the enumeration convention of GetMediaType(). With two types, positions 0 and 1 succeed
// and 2 ends the list. The end is a success code, so callers must compare with S_OK and not use
// FAILED().
HRESULT Offer(const std::vector<CMediaType>& types, int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position >= static_cast<int>(types.size())) return VFW_S_NO_MORE_ITEMS;
  *type = types[static_cast<std::size_t>(position)];
  return S_OK;
}

}  // namespace

// The format describes 8 bits and width * height bytes whatever the subtype, so two types of equal
// dimensions differ in subtype alone.
CMediaType VideoType(const GUID& subtype, LONG width, LONG height) {
  CMediaType type(&MEDIATYPE_Video);
  type.SetSubtype(&subtype);
  type.SetFormatType(&FORMAT_VideoInfo);
  type.SetSampleSize(static_cast<ULONG>(width * height));
  auto* header = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  // In units of 100 ns this is 40 ms a frame, the same step the counting stream uses for its time
  // stamps.
  header->AvgTimePerFrame = 400000;
  header->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header->bmiHeader.biWidth = width;
  header->bmiHeader.biHeight = height;
  header->bmiHeader.biBitCount = 8;
  header->bmiHeader.biSizeImage = static_cast<DWORD>(width * height);
  return type;
}

// Sink.

CSinkPin::CSinkPin(CSinkFilter* filter, CCritSec* lock) : CBaseInputPin("sink pin", filter, lock, nullptr, u"Sink") {}

CSinkPin::~CSinkPin() { ReleaseHeld(); }

// S_FALSE means refusal here although it is a success code.
HRESULT CSinkPin::CheckMediaType(const CMediaType* type) { return Matches(accepted, type) ? S_OK : S_FALSE; }

HRESULT CSinkPin::GetMediaType(int position, CMediaType* type) { return Offer(offered, position, type); }

// Reporting no allocator makes the sender fall back on its own.
HRESULT CSinkPin::GetAllocator(IMemAllocator** allocator) {
  return offerAllocator ? CBaseInputPin::GetAllocator(allocator) : VFW_E_NO_ALLOCATOR;
}

HRESULT CSinkPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
  if (!hasRequirements) return E_NOTIMPL;
  *properties = requirements;
  return S_OK;
}

// Lets the base class judge the sample first and records only those it takes. Details are gathered
// without mMutex, which is held just long enough to append them.
HRESULT CSinkPin::Receive(IMediaSample* sample) {
  // Runs before any lock is taken, so a callback that blocks does not keep a flush or end of
  // stream from entering the pin.
  if (onReceive) onReceive();
  // One stream call at a time: what the pin saw is in the order it saw it.
  const std::lock_guard receiving(mReceiving);
  EXPECT_FALSE(mEnded) << "a sample after end of stream";
  const HRESULT hr = CBaseInputPin::Receive(sample);
  // A sample refused because of a stop, a flush or an unacceptable type leaves no record.
  if (hr != S_OK) return hr;
  EXPECT_FALSE(IsFlushing()) << "a sample taken while flushing";
  SeenSample seen;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  seen.data.assign(data, data + sample->GetActualDataLength());
  // GetTime() also succeeds when only the start is set, hence SUCCEEDED and not a comparison with
  // S_OK.
  seen.timed = SUCCEEDED(sample->GetTime(&seen.start, &seen.stop));
  seen.mediaTimed = SUCCEEDED(sample->GetMediaTime(&seen.mediaStart, &seen.mediaStop));
  seen.syncPoint = sample->IsSyncPoint() == S_OK;
  seen.preroll = sample->IsPreroll() == S_OK;
  seen.discontinuity = sample->IsDiscontinuity() == S_OK;
  seen.streamId = SampleProps()->dwStreamId;
  // Kept for comparing identity only. No reference goes with it, so the sample may be back in its
  // allocator and in use again.
  seen.sample = sample;
  {
    const std::lock_guard lock(mMutex);
    samples.push_back(seen);
    events.push_back("sample");
    // The extra reference keeps the buffer out of the allocator until ReleaseHeld(). With two
    // buffers, holding two samples leaves the sender none for a third.
    if (holdSamples) {
      sample->AddRef();
      held.push_back(sample);
    }
  }
  mChanged.notify_all();
  // The sample has been recorded by now, even if a test has set this to an error.
  return receiveResult;
}

HRESULT CSinkPin::EndOfStream() {
  const std::lock_guard receiving(mReceiving);
  mEnded = true;
  Record("eos");
  return S_OK;
}

// Waits for a Receive() that is already past its callback, so a sample is recorded wholly before
// the flush or refused after it.
HRESULT CSinkPin::BeginFlush() {
  const std::lock_guard receiving(mReceiving);
  mFlushBegun = true;
  CBaseInputPin::BeginFlush();
  Record("begin-flush");
  return S_OK;
}

HRESULT CSinkPin::EndFlush() {
  const std::lock_guard receiving(mReceiving);
  // exchange() reads and clears the flag in one step, so a second EndFlush() without a new
  // BeginFlush() fails the test as well.
  EXPECT_TRUE(mFlushBegun.exchange(false)) << "a flush that ends without having begun";
  // A flush discards the end of stream too, so new samples may follow.
  mEnded = false;
  CBaseInputPin::EndFlush();
  Record("end-flush");
  return S_OK;
}

HRESULT CSinkPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  const std::lock_guard receiving(mReceiving);
  CBaseInputPin::NewSegment(start, stop, rate);
  Record("segment");
  return S_OK;
}

// Leaving the stopped state starts a new stream, which an end of stream from the previous run must
// not block.
HRESULT CSinkPin::Active() {
  mEnded = false;
  return CBaseInputPin::Active();
}

// Takes mMutex itself, so callers must not hold it.
void CSinkPin::Record(const std::string& event) {
  const std::lock_guard lock(mMutex);
  events.push_back(event);
  mChanged.notify_all();
}

// The condition is evaluated with mMutex held: it may read samples and events, but must not call
// anything that locks the mutex again. A timeout records a failure and returns, so the caller
// carries on.
void CSinkPin::WaitUntil(const std::function<bool()>& done) {
  std::unique_lock lock(mMutex);
  if (!mChanged.wait_for(lock, kTestDeadline, done)) ADD_FAILURE() << "the sink waited in vain";
}

void CSinkPin::ReleaseHeld() {
  std::vector<IMediaSample*> releasing;
  {
    // The list is emptied under the lock, but the samples are released outside it, since a last
    // release runs allocator code that may wake a waiting sender.
    const std::lock_guard lock(mMutex);
    releasing.swap(held);
  }
  for (IMediaSample* sample : releasing) sample->Release();
}

// Filter and pin share one lock. The base class receives its address before the member is
// constructed, so it may only store it there.
CSinkFilter::CSinkFilter() : CBaseFilter("sink", nullptr, &mLock, kSinkClass), mPin(this, &mLock) {}

// Push source.

CPushPin::CPushPin(CBaseFilter* filter, CCritSec* lock) : CBaseOutputPin("push pin", filter, lock, nullptr, u"Push") {}

HRESULT CPushPin::CheckMediaType(const CMediaType* type) { return Matches(offered, type) ? S_OK : S_FALSE; }

HRESULT CPushPin::GetMediaType(int position, CMediaType* type) { return Offer(offered, position, type); }

HRESULT CPushPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Recorded before the hook can refuse, so failed attempts are counted too.
  sizedWith.push_back(*properties);
  if (sizing)
    if (const HRESULT hr = sizing(allocator); FAILED(hr)) return hr;
  // The pin's own figures are minimums that the receiver's wishes can raise. Alignment and prefix
  // pass through unchanged.
  ALLOCATOR_PROPERTIES wanted{std::max(buffers, properties->cBuffers), std::max(bufferSize, properties->cbBuffer),
                              properties->cbAlign, properties->cbPrefix};
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(&wanted, &granted); FAILED(hr)) return hr;
  // SetProperties() can succeed and still grant less than requested, so the result is compared.
  return granted.cBuffers < wanted.cBuffers || granted.cbBuffer < wanted.cbBuffer ? E_FAIL : S_OK;
}

HRESULT CPushPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  if (!readOnly) return CBaseOutputPin::DecideAllocator(pin, allocator);
  return DecideReadOnlyAllocator(this, pin, allocator);
}

// Skips the receiver's allocator, because the sender must own buffers it declares read-only. TRUE
// in NotifyAllocator() is that declaration; an in-place filter downstream then has to copy.
HRESULT DecideReadOnlyAllocator(CBaseOutputPin* pin, IMemInputPin* input, IMemAllocator** allocator) {
  HRESULT hr = pin->InitAllocator(allocator);
  // Zero count and size leave both to DecideBufferSize(); an alignment of 1 asks for nothing
  // special.
  ALLOCATOR_PROPERTIES wanted{0, 0, 1, 0};
  if (SUCCEEDED(hr)) hr = pin->DecideBufferSize(*allocator, &wanted);
  if (SUCCEEDED(hr)) hr = input->NotifyAllocator(*allocator, TRUE);
  // The allocator already exists when sizing or notification fails, so it is released and cleared,
  // leaving the caller no pointer to it.
  if (FAILED(hr) && *allocator) {
    (*allocator)->Release();
    *allocator = nullptr;
  }
  return hr;
}

// Delivers one sample on the calling thread and returns the receiver's verdict. The data must fit
// the buffer size agreed at connection, because it is copied without a length check.
HRESULT CPushPin::Push(const std::vector<BYTE>& data, const std::function<void(IMediaSample*)>& decorate,
                       IMediaSample** sent) {
  IMediaSample* sample = nullptr;
  // Waits while all buffers are out, and fails once the allocator is decommitted.
  if (const HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  std::copy(data.begin(), data.end(), buffer);
  sample->SetActualDataLength(static_cast<LONG>(data.size()));
  // Comes after the data and length, so a test can override either or add times and a type.
  if (decorate) decorate(sample);
  // Handed out without a reference; it is good for comparing with SeenSample::sample.
  if (sent) *sent = sample;
  const HRESULT hr = Deliver(sample);
  sample->Release();
  return hr;
}

std::function<void(IMediaSample*)> Times(REFERENCE_TIME start, REFERENCE_TIME stop) {
  // The times are captured by value because the function runs after Times() has returned, and
  // mutable because SetTime() takes non-const pointers.
  return [=](IMediaSample* sample) mutable { sample->SetTime(&start, &stop); };
}

CPushFilter::CPushFilter() : CBaseFilter("push", nullptr, &mLock, kPushClass), mPin(this, &mLock) {}

// Graph.

HRESULT CFakeGraph::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Each cast selects the base whose method table the caller expects. Without mWithGraph2 the
  // newer interfaces are denied, which drives filters to plain Reconnect().
  if (iid == IID_IUnknown || iid == IID_IFilterGraph)
    *object = static_cast<IFilterGraph*>(this);
  else if (mWithGraph2 && (iid == IID_IGraphBuilder || iid == IID_IFilterGraph2))
    *object = static_cast<IFilterGraph2*>(this);
  else if (iid == IID_IMediaEventSink)
    *object = static_cast<IMediaEventSink*>(this);
  return *object ? S_OK : E_NOINTERFACE;
}

HRESULT CFakeGraph::Reconnect(IPin* pin) {
  reconnections.push_back("Reconnect " + PinName(pin));
  return Remake(pin, nullptr);
}

HRESULT CFakeGraph::ReconnectEx(IPin* pin, const AM_MEDIA_TYPE* type) {
  reconnections.push_back("ReconnectEx " + PinName(pin));
  return Remake(pin, type);
}

// Accepts either end of a connection and works out which is the output, since Connect() must be
// called there. The filters have to be stopped, or the pins refuse to part.
HRESULT CFakeGraph::Remake(IPin* pin, const AM_MEDIA_TYPE* type) {
  IPin* other = nullptr;
  if (FAILED(pin->ConnectedTo(&other))) return VFW_E_NOT_CONNECTED;
  PIN_DIRECTION direction = PINDIR_INPUT;
  pin->QueryDirection(&direction);
  IPin* output = direction == PINDIR_OUTPUT ? pin : other;
  IPin* input = direction == PINDIR_OUTPUT ? other : pin;
  // The type is copied first: it may be the connection's own, which the disconnection clears.
  const CMediaType kept = type ? CMediaType(*type) : CMediaType();
  output->Disconnect();
  input->Disconnect();
  // Null, not an empty type, is what asks the pins to negotiate freely.
  const HRESULT hr = output->Connect(input, type ? &kept : nullptr);
  other->Release();
  return hr;
}

// Events can arrive from streaming threads, so the list is locked here and Events() returns a
// copy.
HRESULT CFakeGraph::Notify(LONG code, LONG_PTR param1, LONG_PTR param2) {
  const std::lock_guard lock(mMutex);
  mEvents.push_back({code, param1, param2});
  return S_OK;
}

std::vector<CFakeGraph::Event> CFakeGraph::Events() {
  const std::lock_guard lock(mMutex);
  return mEvents;
}

HRESULT ConnectPins(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) { return output->Connect(input, type); }

void DisconnectPins(IPin* output, IPin* input) {
  output->Disconnect();
  input->Disconnect();
}

// Invert transform.

CInvertFilter::CInvertFilter(LPUNKNOWN outer) : CTransformFilter("invert", outer, CLSID_TestInvert) {}

CUnknown* CInvertFilter::CreateInstance(LPUNKNOWN outer, HRESULT*) { return new CInvertFilter(outer); }

// Complements each byte, so 0x01 becomes 0xFE. The output length is noted before the failure
// check, so it is known even for a failing call.
HRESULT CInvertFilter::Transform(IMediaSample* in, IMediaSample* out) {
  BYTE* from = nullptr;
  BYTE* to = nullptr;
  in->GetPointer(&from);
  out->GetPointer(&to);
  const LONG length = in->GetActualDataLength();
  lengthBefore = out->GetActualDataLength();
  if (failure != S_OK) return failure;
  // S_FALSE drops the sample without an error. Zero switches this off, so samples starting with a
  // zero byte cannot be selected.
  if (dropFirstByte && length > 0 && from[0] == dropFirstByte) return S_FALSE;
  for (LONG i = 0; i < length; ++i) to[i] = static_cast<BYTE>(~from[i]);
  out->SetActualDataLength(length);
  return S_OK;
}

HRESULT CInvertFilter::CheckInputType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// Formats are not compared, so a change of dimensions alone passes.
HRESULT CInvertFilter::CheckTransform(const CMediaType* in, const CMediaType* out) {
  return *in->Type() == *out->Type() && *in->Subtype() == *out->Subtype() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CInvertFilter::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 2);
  const auto frame = static_cast<LONG>(m_pInput->CurrentMediaType().GetSampleSize());
  // The frame size comes from the input connection, which must therefore exist first. A frame of
  // 128 bytes raises the minimum of 64 to 128.
  properties->cbBuffer = std::max<LONG>({properties->cbBuffer, 64, frame});
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(properties, &granted);
}

HRESULT CInvertFilter::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  if (direction == PINDIR_INPUT) inputTypes.push_back(*type);
  return S_OK;
}

HRESULT CInvertFilter::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  *type = m_pInput->CurrentMediaType();
  return S_OK;
}

HRESULT CInvertFilter::StartStreaming() {
  ++startCount;
  return S_OK;
}

HRESULT CInvertFilter::StopStreaming() {
  ++stopCount;
  return S_OK;
}

// Add-one in-place filter.

CAddOneFilter::CAddOneFilter(bool modifiesData)
    : CTransInPlaceFilter("add one", nullptr, kAddOneClass, nullptr, modifiesData) {}

HRESULT CAddOneFilter::Transform(IMediaSample* sample) {
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  // The addition wraps, so 255 becomes 0.
  for (LONG i = 0; i < sample->GetActualDataLength(); ++i) ++data[i];
  return S_OK;
}

HRESULT CAddOneFilter::CheckInputType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// Counting source.

CCountingStream::CCountingStream(HRESULT* phr, CCountingSource* filter)
    : CSourceStream("counting stream", phr, filter, u"Count") {}

HRESULT CCountingStream::GetMediaType(CMediaType* type) {
  *type = VideoType(MEDIASUBTYPE_RGB8);
  return S_OK;
}

HRESULT CCountingStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 2);
  properties->cbBuffer = std::max<LONG>(properties->cbBuffer, 8);
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(properties, &granted);
}

HRESULT CCountingStream::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  if (!readOnly) return CSourceStream::DecideAllocator(pin, allocator);
  return DecideReadOnlyAllocator(this, pin, allocator);
}

HRESULT CCountingStream::OnThreadStartPlay() {
  // The start in media time, whatever format the seeking's callers use.
  CSourceSeeking* seeking = static_cast<CCountingSource*>(m_pFilter)->SourceSeeking();
  // Turns the start time into a frame number, rounding down: 1,200,000 / 400,000 = 3. Without
  // seeking, each run begins at frame 0.
  mNext = seeking ? static_cast<int>(seeking->StartTime() / 400000) : 0;
  return S_OK;
}

// Frame n is filled with the byte n, which wraps after 255, and lasts from n * 400,000 to (n + 1)
// * 400,000. S_FALSE ends the stream normally, and a negative frames value makes it endless.
HRESULT CCountingStream::FillBuffer(IMediaSample* sample) {
  // Checked first, so an error wins over the end of the stream. With failAt = 3, a run from 0
  // delivers frames 0, 1 and 2 before failing.
  if (mNext == failAt) return error;
  if (frames >= 0 && mNext >= frames) return S_FALSE;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  // length must not exceed the buffer, for which DecideBufferSize() requests at least 8 bytes.
  std::fill(data, data + length, static_cast<BYTE>(mNext));
  sample->SetActualDataLength(length);
  REFERENCE_TIME start = mNext * 400000LL;
  REFERENCE_TIME stop = start + 400000LL;
  sample->SetTime(&start, &stop);
  if (mNext == typeChangeAt) sample->SetMediaType(&changedType);
  ++mNext;
  return S_OK;
}

CCountingSource::CCountingSource(LPUNKNOWN outer, bool seekable) : CSource("counting source", outer, CLSID_TestCounting) {
  mStream = new CCountingStream(nullptr, this);
  if (seekable) mSeeking = std::make_unique<CSourceSeeking>("counting seeking", this, nullptr);
}

CUnknown* CCountingSource::CreateInstance(LPUNKNOWN outer, HRESULT*) { return new CCountingSource(outer); }

// Test renderer.

CTestRenderer::CTestRenderer() : CBaseRenderer(kRendererClass, "test renderer", nullptr, nullptr) {}

HRESULT CTestRenderer::CheckMediaType(const CMediaType* type) {
  if (*type->Type() != MEDIATYPE_Video) return VFW_E_TYPE_NOT_ACCEPTED;
  return std::find(refused.begin(), refused.end(), *type) == refused.end() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTestRenderer::DoRenderSample(IMediaSample* sample) {
  // Read once, so the value tested is the value returned even if a test changes it meanwhile. A
  // failed sample is not recorded.
  if (const HRESULT hr = failure; hr != S_OK) return hr;
  // Fields keep these initial values when the sample has no time or data, or the filter has no
  // clock.
  SPresented presented{-1, -1, 0};
  REFERENCE_TIME stop = 0;
  sample->GetTime(&presented.start, &stop);
  if (m_pClock) m_pClock->GetTime(&presented.clockTime);
  BYTE* data = nullptr;
  if (SUCCEEDED(sample->GetPointer(&data)) && sample->GetActualDataLength() > 0) presented.first = data[0];
  const std::lock_guard lock(mMutex);
  mPresented.push_back(presented);
  return S_OK;
}

HRESULT CTestRenderer::SetMediaType(const CMediaType* type) {
  const std::lock_guard lock(mMutex);
  typesSet.push_back(*type->Subtype());
  return S_OK;
}

void CTestRenderer::OnReceiveFirstSample(IMediaSample*) { ++firstSamples; }

HRESULT CTestRenderer::Receive(IMediaSample* sample) {
  // Nonzero while a thread is inside the base class, which may wait there until the sample is due.
  ++inReceive;
  const HRESULT hr = CBaseRenderer::Receive(sample);
  --inReceive;
  return hr;
}

std::vector<SPresented> CTestRenderer::Presented() {
  const std::lock_guard lock(mMutex);
  return mPresented;
}

bool CTestRenderer::Completed() {
  // The flag belongs to the base class and changes on streaming threads while tests poll it, so it
  // is read under the renderer's lock.
  const CAutoLock renderer(&m_RendererLock);
  return m_bEOSDelivered;
}
