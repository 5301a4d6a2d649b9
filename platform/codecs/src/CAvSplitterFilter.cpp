#include "CAvSplitterFilter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "CAsyncReaderBytes.h"
#include "CodecsLog.h"
#include "avlayer/CAvFileSource.h"
#include "avlayer/UAvResults.h"
#include "avlayer/UAvMediaTypes.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "com/Runtime.h"
#include "win32/CodePage.h"
#include "win32/Error.h"

namespace {

// Buffer sizes; the count is the queue's (its hard bound and a few more).
constexpr LONG kMinVideoBuffer = 256 * 1024;
constexpr LONG kMaxVideoBuffer = 16 << 20;
constexpr LONG kAudioBuffer = 64 * 1024;
// Streams interleave within about a second; a packet this far past the stop ends the reading.
constexpr REFERENCE_TIME kStopSlack = 2 * kUnitsPerSecond;
constexpr REFERENCE_TIME kNoStop = std::numeric_limits<REFERENCE_TIME>::max();

}  // namespace

// Input pin.

CSplitterInputPin::CSplitterInputPin(CAvSplitterFilter* filter, CCritSec* lock, HRESULT* phr)
    : CPullInputPin("splitter input", filter, lock, phr, u"Input"), mSplitter(filter) {}

HRESULT CSplitterInputPin::CheckMediaType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Stream ? S_OK : S_FALSE;
}

HRESULT CSplitterInputPin::CompleteConnect(IPin* receivePin) {
  if (const HRESULT hr = CPullInputPin::CompleteConnect(receivePin); FAILED(hr)) return hr;
  return mSplitter->OpenContainer(std::make_unique<CAsyncReaderBytes>(Reader()));
}

HRESULT CSplitterInputPin::BreakConnect() {
  mSplitter->CloseContainer();
  return CPullInputPin::BreakConnect();
}

// Seeking.

CSplitterSeeking::CSplitterSeeking(CAvSplitterFilter* splitter, HRESULT* phr)
    : CSourceSeeking("splitter seeking", splitter->GetOwner(), phr), mSplitter(splitter) {}

HRESULT CSplitterSeeking::ChangeStart() { return mSplitter->Restart(); }

HRESULT CSplitterSeeking::ChangeRate() { return mSplitter->Restart(); }

// Output pins.

CAvSplitterOutputPin::CAvSplitterOutputPin(CAvSplitterFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name,
                                           int stream, const CMediaType& type, COutputQueueGroup* group)
    : CSplitterOutputPin("splitter output", filter, lock, phr, name, group), mStream(stream), mType(type) {}

HRESULT CAvSplitterOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking)
    return GetInterface(static_cast<IMediaSeeking*>(&static_cast<CAvSplitterFilter*>(m_pFilter)->mSeeking), object);
  return CSplitterOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CAvSplitterOutputPin::CheckMediaType(const CMediaType* type) { return *type == mType ? S_OK : S_FALSE; }

HRESULT CAvSplitterOutputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  *type = mType;
  return S_OK;
}

HRESULT CAvSplitterOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  LONG size = kAudioBuffer;
  if (const BITMAPINFOHEADER* video = UAvMediaTypes::BitmapHeader(mType)) {
    // A compressed picture stays within a raw 4:2:0 one; raw video says its size.
    const BITMAPINFOHEADER& header = *video;
    const int64_t picture = std::max<int64_t>(static_cast<int64_t>(header.biWidth) * std::abs(header.biHeight) * 3 / 2,
                                              header.biSizeImage);
    size = static_cast<LONG>(std::clamp<int64_t>(picture, kMinVideoBuffer, kMaxVideoBuffer));
  }
  properties->cbBuffer = std::max(properties->cbBuffer, size);
  if (properties->cbAlign < 1) properties->cbAlign = 1;
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  return granted.cbBuffer >= size ? S_OK : E_FAIL;
}

HRESULT CAvSplitterOutputPin::DeliverAvPacket(const AVPacket& packet, std::optional<REFERENCE_TIME> start,
                                              REFERENCE_TIME duration) {
  SPacket out;
  out.data = packet.data;
  out.size = packet.size;
  out.hasTime = start.has_value();
  out.start = start.value_or(0);
  out.stop = out.start + std::max<REFERENCE_TIME>(duration, 1);
  out.syncPoint = packet.flags & AV_PKT_FLAG_KEY;
  out.preroll = start && *start < 0;
  out.discontinuity = mDiscontinuity;
  const HRESULT hr = DeliverPacket(out);
  // A packet larger than a buffer is lost, not the stream: the next sample says so.
  mDiscontinuity = hr == VFW_E_BUFFER_OVERFLOW;
  return hr == VFW_E_BUFFER_OVERFLOW ? S_OK : hr;
}

// Filter.

CUnknown* CAvSplitterFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  const SSplitterKind* kind = USplitterKinds::Find(clsid);
  if (!kind) {
    *phr = CLASS_E_CLASSNOTAVAILABLE;
    return nullptr;
  }
  return new (std::nothrow) CAvSplitterFilter(outer, *kind, phr);
}

CAvSplitterFilter::CAvSplitterFilter(LPUNKNOWN outer, const SSplitterKind& kind, HRESULT* phr)
    : CBaseFilter("splitter", outer, &mLock, *kind.clsid), mKind(kind), mSeeking(this, phr) {
  if (kind.readsFile) return;
  mInput = new (std::nothrow) CSplitterInputPin(this, &mLock, phr);
  if (!mInput) *phr = E_OUTOFMEMORY;
}

CAvSplitterFilter::~CAvSplitterFilter() {
  Stop();
  mOutputs.clear();
  mRetired.clear();
  delete mInput;
}

HRESULT CAvSplitterFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IFileSourceFilter && mKind.readsFile)
    return GetInterface(static_cast<IFileSourceFilter*>(this), object);
  // The filter answers for its streams too: a caller may ask the splitter for its position.
  if (iid == IID_IMediaSeeking) return GetInterface(static_cast<IMediaSeeking*>(&mSeeking), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

int CAvSplitterFilter::GetPinCount() {
  const CAutoLock lock(&mLock);
  return static_cast<int>(mOutputs.size()) + (mInput ? 1 : 0);
}

CBasePin* CAvSplitterFilter::GetPin(int n) {
  const CAutoLock lock(&mLock);
  if (mInput && n-- == 0) return mInput;
  return n >= 0 && n < static_cast<int>(mOutputs.size()) ? mOutputs[n].get() : nullptr;
}

std::u16string CAvSplitterFilter::PinName(AVMediaType kind, int stream) const {
  char name[32];
  if (mKind.pinNames == EPinNames::kByStream) {
    snprintf(name, sizeof name, "Stream %02d", stream);
  } else {
    const char* base = kind == AVMEDIA_TYPE_VIDEO ? "Video" : "Audio";
    int same = 0;
    for (const auto& pin : mOutputs)
      if (mDemuxer->Stream(pin->Stream())->codecpar->codec_type == kind) ++same;
    if (same > 0)
      snprintf(name, sizeof name, "%s %d", base, same + 1);
    else
      snprintf(name, sizeof name, "%s", base);
  }
  return std::u16string(name, name + strlen(name));
}

HRESULT CAvSplitterFilter::OpenContainer(std::unique_ptr<IAvByteSource> bytes) {
  CloseContainer();
  auto demuxer = std::make_unique<CAvDemuxer>(*bytes);
  if (demuxer->Open(mKind.families) < 0) return VFW_E_UNSUPPORTED_STREAM;
  if (mKind.mpeg1Packs && demuxer->FormatName() == "mpeg" && demuxer->FirstPack() == EMpegPack::kMpeg2)
    return VFW_E_UNSUPPORTED_STREAM;
  mBytes = std::move(bytes);
  mDemuxer = std::move(demuxer);
  mSeeking.SetDuration(mDemuxer->Duration());
  REFERENCE_TIME frameTime = 0;
  for (int stream = 0; stream < mDemuxer->StreamCount(); ++stream) {
    CMediaType type;
    if (!UAvMediaTypes::StreamType(*mDemuxer->Stream(stream), &type)) continue;
    if (frameTime == 0 && type.majortype == MEDIATYPE_Video) frameTime = UAvMediaTypes::FrameTime(type);
    HRESULT hr = S_OK;
    const std::u16string name = PinName(mDemuxer->Stream(stream)->codecpar->codec_type, stream);
    auto pin = std::make_unique<CAvSplitterOutputPin>(this, &mLock, &hr, name.c_str(), stream, type, &mQueues);
    if (SUCCEEDED(hr)) mOutputs.push_back(std::move(pin));
  }
  // The first video stream's frames, where the container counts them at a known rate.
  mSeeking.SetFrameTime(mKind.countsFrames ? frameTime : 0);
  if (!mOutputs.empty()) return S_OK;
  CloseContainer();
  return VFW_E_UNSUPPORTED_STREAM;
}

void CAvSplitterFilter::CloseContainer() {
  for (const auto& pin : mOutputs)
    if (IPin* peer = pin->GetConnected()) {
      peer->Disconnect();
      pin->Disconnect();
    }
  // A pin's references are the filter's: whoever still holds one may use it until the filter goes.
  for (auto& pin : mOutputs) mRetired.push_back(std::move(pin));
  mOutputs.clear();
  mDemuxer.reset();
  mBytes.reset();
}

CAvSplitterOutputPin* CAvSplitterFilter::PinOf(int stream) const {
  for (const auto& pin : mOutputs)
    if (pin->Stream() == stream) return pin.get();
  return nullptr;
}

HRESULT CAvSplitterFilter::Pause() {
  const CAutoLock lock(&mLock);
  const bool starting = IsStopped();
  if (const HRESULT hr = CBaseFilter::Pause(); FAILED(hr)) return hr;
  if (starting && mDemuxer) {
    for (const auto& pin : mOutputs) pin->StartRun();
    StartThread();
  }
  return S_OK;
}

HRESULT CAvSplitterFilter::Stop() {
  const CAutoLock lock(&mLock);
  if (mDemuxer) mDemuxer->Abort();
  // The pins go inactive first: a thread waiting for a buffer is let go.
  const HRESULT hr = CBaseFilter::Stop();
  if (mThread.joinable()) mThread.join();
  return hr;
}

void CAvSplitterFilter::StartThread() {
  mDemuxer->Resume();
  const REFERENCE_TIME stop = mSeeking.StopTime();
  // A stop at the (perhaps estimated) duration reads to the end.
  const REFERENCE_TIME limit = stop > 0 && stop < mDemuxer->Duration() ? stop : kNoStop;
  mThread = std::thread([this, start = mSeeking.StartTime(), stop, limit, rate = mSeeking.Rate()] {
    Demultiplex(start, stop, limit, rate);
  });
}

HRESULT CAvSplitterFilter::Restart() {
  const CAutoLock lock(&mLock);
  if (IsStopped() || !mDemuxer) return S_OK;
  mDemuxer->Abort();
  // The flush lets go of samples held downstream, so a thread waiting to deliver gets back.
  for (const auto& pin : mOutputs)
    if (pin->IsConnected()) pin->DeliverBeginFlush();
  if (mThread.joinable()) mThread.join();
  for (const auto& pin : mOutputs)
    if (pin->IsConnected()) {
      pin->DeliverEndFlush();
      pin->StartRun();
    }
  StartThread();
  return S_OK;
}

void CAvSplitterFilter::Demultiplex(REFERENCE_TIME start, REFERENCE_TIME stop, REFERENCE_TIME limit, double rate) {
  for (const auto& pin : mOutputs)
    if (pin->IsConnected()) pin->DeliverNewSegment(start, stop, rate);
  // From the key frame before the start: what comes before it is preroll on the segment. A
  // start it cannot reach ends the run: what it would read on from is not the start.
  if (const int sought = mDemuxer->Seek(start); sought < 0 && start > 0)
    return AbortRun(sought, "the seek to the start failed");
  TAvPtr<AVPacket> packet(av_packet_alloc());
  // Pins whose branch refused a sample: that stream has ended; a stop or a seek aborts the reads.
  std::vector<const CAvSplitterOutputPin*> ended;
  const auto live = [&ended](const CAvSplitterOutputPin* pin) {
    return pin && pin->IsConnected() && std::find(ended.begin(), ended.end(), pin) == ended.end();
  };
  int result = 0;
  while ((result = mDemuxer->ReadPacket(packet.get())) >= 0) {
    CAvSplitterOutputPin* pin = PinOf(packet->stream_index);
    std::optional<REFERENCE_TIME> time = mDemuxer->PacketStart(*packet);
    // Packets past the stop are left out; streams interleave, so the others may still come.
    const bool wanted = live(pin) && packet->size > 0 && !(time && *time > limit);
    HRESULT hr = S_OK;
    if (wanted) {
      if (time) *time -= start;
      hr = pin->DeliverAvPacket(*packet, time, mDemuxer->PacketDuration(*packet));
    }
    const bool beyond = time && limit != kNoStop && *time > limit - start + kStopSlack;
    av_packet_unref(packet.get());
    // A branch that failed loudly stops the graph; one that refuses quietly (a decoder whose
    // output nobody took) must not starve the other streams of theirs.
    if (FAILED(hr)) {
      ended.push_back(pin);
      pin->DeliverEndOfStream();
      if (std::none_of(mOutputs.begin(), mOutputs.end(), [&live](const auto& each) { return live(each.get()); }))
        return;
    }
    if (beyond) {
      result = AVERROR_EOF;
      break;
    }
  }
  if (result == AVERROR_EXIT) return;  // stopped, or a seek restarts the thread
  if (result != AVERROR_EOF) return AbortRun(result, "a read failed");
  for (const auto& pin : mOutputs)
    if (live(pin.get())) pin->DeliverEndOfStream();
}

void CAvSplitterFilter::AbortRun(int error, const char* what) {
  const HRESULT hr = UAvResults::FromError(error);
  kCodecsLog.Refuse(hr, "Demultiplex", (std::string(what) + ": " + UAvResults::Describe(error)).c_str());
  NotifyEvent(EC_ERRORABORT, hr, 0);
}

HRESULT CAvSplitterFilter::Load(LPCOLESTR fileName, const AM_MEDIA_TYPE*) {
  if (!fileName) return E_POINTER;
  const CAutoLock lock(&mLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  if (mDemuxer) return E_UNEXPECTED;  // a reader reads one file
  auto file = std::make_unique<CAvFileSource>(WideToUtf8(fileName));
  if (!file->IsOpen()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  if (const HRESULT hr = OpenContainer(std::move(file)); FAILED(hr)) return hr;
  mFileName = fileName;
  return S_OK;
}

HRESULT CAvSplitterFilter::GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) {
  if (!fileName) return E_POINTER;
  const CAutoLock lock(&mLock);
  *fileName = nullptr;
  if (mFileName.empty()) return E_FAIL;
  const size_t bytes = (mFileName.size() + 1) * sizeof(char16_t);
  *fileName = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (!*fileName) return E_OUTOFMEMORY;
  memcpy(*fileName, mFileName.c_str(), bytes);
  if (type) {
    memset(type, 0, sizeof *type);
    type->majortype = MEDIATYPE_Stream;
    type->subtype = MEDIASUBTYPE_Asf;
  }
  return S_OK;
}
