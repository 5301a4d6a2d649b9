/*
 * Generates two streams of small numbered packets on one reading thread, in uneven bursts that
 * alternate between the pins. Pausing from stopped starts the thread with the seeking object's
 * current range; stopping or seeking makes it leave its loop and joins it. Both pins belong to one
 * queue group and answer for seeking with the same object, so a seek through either pin moves both
 * streams. The thread is started, joined and restarted under the filter's lock.
 */
#include "CTwoStreamSplitter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <random>

#include "UCreated.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"

namespace {

// A packet holds its number in bytes 0 to 3 and its stream index in byte 4; the rest stay zero.
constexpr LONG kPacketBytes = 8;
constexpr LONG kLongestBurst = 24;

}  // namespace

CTwoStreamPin::CTwoStreamPin(CTwoStreamSplitter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name,
                             COutputQueueGroup* group)
    : CSplitterOutputPin("two-stream pin", filter, lock, phr, name, group), mSplitter(filter) {}

HRESULT CTwoStreamPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return mSplitter->mSeeking.NonDelegatingQueryInterface(iid, object);
  return CSplitterOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CTwoStreamPin::CheckMediaType(const CMediaType* type) {
  CMediaType offered;
  GetMediaType(0, &offered);
  // The whole type must equal the offered one, format block included, not just the subtype.
  return *type == offered ? S_OK : S_FALSE;
}

HRESULT CTwoStreamPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(&MEDIASUBTYPE_YUY2);
  type->SetFormatType(&FORMAT_VideoInfo);
  type->SetSampleSize(kPacketBytes);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  if (!info) return E_OUTOFMEMORY;
  // A 2 by 2 image at 16 bits per pixel takes 2 * 2 * 2 = 8 bytes, which is kPacketBytes.
  info->bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 16, FourCC("YUY2"), kPacketBytes, 0, 0, 0, 0};
  return S_OK;
}

HRESULT CTwoStreamPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cbBuffer = std::max(properties->cbBuffer, kPacketBytes);
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(properties, &granted);
}

CTwoStreamSplitter::CSeeking::CSeeking(CTwoStreamSplitter* filter, HRESULT* phr)
    : CSourceSeeking("two-stream seeking", filter->GetOwner(), phr), mFilter(filter) {}

HRESULT CTwoStreamSplitter::CSeeking::ChangeStart() { return mFilter->Restart(); }

CUnknown* CTwoStreamSplitter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  UCreated::Count(CLSID_LxTestTwoStreamSplitter);
  auto* splitter = new (std::nothrow) CTwoStreamSplitter(outer, phr);
  if (!splitter) *phr = E_OUTOFMEMORY;
  return splitter;
}

CTwoStreamSplitter::CTwoStreamSplitter(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter("two-stream splitter", outer, &mLock, CLSID_LxTestTwoStreamSplitter),
      mSeeking(this, phr),
      mVideo(this, &mLock, phr, u"Video", &mGroup),
      mAudio(this, &mLock, phr, u"Audio", &mGroup) {
  // Set in the body because mPackets and mFrameTime are declared after mSeeking and have no values
  // yet when it is constructed.
  mSeeking.SetDuration(mPackets * mFrameTime);
}

// Joins the reading thread, since destroying a std::thread that is still joinable ends the
// process.
CTwoStreamSplitter::~CTwoStreamSplitter() { Stop(); }

HRESULT CTwoStreamSplitter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxTestTwoStreamSplitter) return GetInterface(static_cast<ILxTestTwoStreamSplitter*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

CBasePin* CTwoStreamSplitter::GetPin(int n) {
  if (n == 0) return &mVideo;
  return n == 1 ? &mAudio : nullptr;
}

HRESULT CTwoStreamSplitter::SetStreams(LONG packets, REFERENCE_TIME frameTime, DWORD seed) {
  const CAutoLock lock(&mLock);
  // Read uses these settings without a lock, so they may change only while no thread runs.
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  if (packets < 0 || frameTime <= 0) return E_INVALIDARG;
  mPackets = packets;
  mFrameTime = frameTime;
  mSeed = seed;
  mSeeking.SetDuration(packets * frameTime);
  return S_OK;
}

HRESULT CTwoStreamSplitter::Pause() {
  const CAutoLock lock(&mLock);
  const bool fromStopped = IsStopped();
  // Only the step from stopped starts a thread. On a pause from running the old one is still
  // there, and assigning over a joinable std::thread would end the process.
  if (const HRESULT hr = CBaseFilter::Pause(); FAILED(hr) || !fromStopped) return hr;
  StartReading();
  return S_OK;
}

HRESULT CTwoStreamSplitter::Stop() {
  const CAutoLock lock(&mLock);
  // Raised before the pins go inactive, so that a thread between two packets sees it at its next
  // test.
  mStopReading = true;
  // Inactive pins decommit their buffers and close their queues: the reading thread gets out.
  const HRESULT hr = CBaseFilter::Stop();
  if (mReader.joinable()) mReader.join();
  return hr;
}

void CTwoStreamSplitter::StartReading() {
  mStopReading = false;
  mReader = std::thread(&CTwoStreamSplitter::Read, this, mSeeking.StartTime(), mSeeking.StopTime());
}

void CTwoStreamSplitter::StopReading() {
  mStopReading = true;
  if (mReader.joinable()) mReader.join();
}

HRESULT CTwoStreamSplitter::Restart() {
  const CAutoLock lock(&mLock);
  // With no thread to move, the next pause picks up the new start by itself.
  if (IsStopped()) return S_OK;
  mStopReading = true;
  // The flush lets the reading thread out of a full queue and frees the buffers it waits for.
  mVideo.DeliverBeginFlush();
  mAudio.DeliverBeginFlush();
  // The join sits between the two halves of the flush, so no packet of the old position can follow
  // its end into the queues.
  StopReading();
  mVideo.DeliverEndFlush();
  mAudio.DeliverEndFlush();
  StartReading();
  return S_OK;
}

void CTwoStreamSplitter::Read(REFERENCE_TIME start, REFERENCE_TIME stop) {
  CTwoStreamPin* const pins[2] = {&mVideo, &mAudio};
  for (CTwoStreamPin* pin : pins) pin->DeliverNewSegment(start, stop, 1.0);
  // The start rounds down and the stop rounds up to whole packets. With a frame time of 10, a
  // range of 25 to 41 gives first 2 and last 5, so packets 2, 3 and 4 are sent.
  const LONG first = static_cast<LONG>(start / mFrameTime);
  const LONG last = static_cast<LONG>(std::min<REFERENCE_TIME>(mPackets, (stop + mFrameTime - 1) / mFrameTime));
  LONG next[2] = {first, first};
  // Seeded anew for each run, so equal settings give the same burst lengths after a restart too.
  std::mt19937 bursts(mSeed);
  for (int stream = 0; !mStopReading && (next[0] < last || next[1] < last); stream = 1 - stream) {
    // Bursts are 1 to 24 packets long. A stream that has reached its end sends nothing in its turn
    // while the other catches up.
    const auto burst = static_cast<LONG>(1 + bursts() % kLongestBurst);
    for (LONG i = 0; i < burst && next[stream] < last; ++i) {
      const LONG packet = next[stream]++;
      BYTE data[kPacketBytes] = {};
      std::memcpy(data, &packet, sizeof packet);
      data[4] = static_cast<BYTE>(stream);
      // Times count from the segment's start: in the example above packet 2 runs from -5 to 5, as
      // it begins before the requested start.
      SPacket delivered{data, kPacketBytes, true, packet * mFrameTime - start, (packet + 1) * mFrameTime - start};
      delivered.syncPoint = true;
      // A stop, a flush or a refusal downstream: whoever caused it takes over.
      if (pins[stream]->DeliverPacket(delivered) != S_OK) return;
    }
  }
  // An interrupted run must not announce an end, as the streams may go on from another position.
  if (mStopReading) return;
  for (CTwoStreamPin* pin : pins) pin->DeliverEndOfStream();
}
