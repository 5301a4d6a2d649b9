/*
 * Pushes one stream of a demuxed clip as media samples from the source stream's worker thread. The
 * constructor opens the clip, picks the stream and stores its media type; a starting thread
 * rewinds the demuxer and the packet count, and FillBuffer then copies one packet into each sample
 * with its times and key flag. Spoil's numbers refer to that count, so the same packets turn to
 * noise in each run.
 */
#include "CTestPacketSource.h"

#include <cstring>
#include <random>

#include "dshow/Errors.h"

namespace {

const CLSID kTestSource = MakeGuid("{2B0C3E61-6A55-4F0E-9D0B-7C4B1E2A9F10}");

}  // namespace

CTestPacketSource::CTestPacketSource(const std::string& path, AVMediaType kind, HRESULT* phr)
    : CSource("test packet source", nullptr, kTestSource, phr),
      mStream(new CTestPacketStream(this, path, kind, phr)) {}

void CTestPacketSource::Spoil(int first, int count) {
  // FillBuffer reads both fields on the streaming thread without a lock, so they are to be set
  // before the graph runs.
  mStream->mSpoilFrom = first;
  mStream->mSpoilCount = count;
}

CTestPacketStream::CTestPacketStream(CTestPacketSource* filter, const std::string& path, AVMediaType kind,
                                     HRESULT* phr)
    : CSourceStream("test packets", phr, filter, u"Output"), mBytes(path), mDemuxer(mBytes),
      mPacket(av_packet_alloc()) {
  // *phr is written here on failure only, so the caller has to start it at S_OK.
  if (mDemuxer.Open(nullptr) < 0) {
    *phr = E_FAIL;
    return;
  }
  for (int i = 0; i < mDemuxer.StreamCount() && mStream < 0; ++i)
    if (mDemuxer.Stream(i)->codecpar->codec_type == kind) mStream = i;
  if (mStream < 0 || !UAvMediaTypes::StreamType(*mDemuxer.Stream(mStream), &mType)) *phr = E_FAIL;
}

HRESULT CTestPacketStream::GetMediaType(CMediaType* type) {
  *type = mType;
  return S_OK;
}

HRESULT CTestPacketStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cBuffers = 8;
  properties->cbBuffer = 4 << 20;
  if (properties->cbAlign < 1) properties->cbAlign = 1;
  ALLOCATOR_PROPERTIES granted{};
  return allocator->SetProperties(properties, &granted);
}

HRESULT CTestPacketStream::OnThreadCreate() {
  mPackets = 0;
  return mDemuxer.Seek(0) >= 0 ? S_OK : E_FAIL;
}

HRESULT CTestPacketStream::FillBuffer(IMediaSample* sample) {
  for (;;) {
    av_packet_unref(mPacket.get());
    if (mDemuxer.ReadPacket(mPacket.get()) < 0) return S_FALSE;
    // Packets of other streams and empty ones are passed over without being counted.
    if (mPacket->stream_index == mStream && mPacket->size > 0) break;
  }
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  // Buffers are asked for at 4 << 20 bytes (4 MiB); a packet larger than the one granted ends the
  // stream with an error rather than being cut.
  if (mPacket->size > sample->GetSize()) return E_FAIL;
  memcpy(buffer, mPacket->data, mPacket->size);
  ++mPackets;
  // First 3 and count 2 spoil packets 3 and 4, as 3 + 2 = 5 is already past the range. The
  // packet's number seeds the noise, which keeps it the same from run to run.
  if (mSpoilFrom > 0 && mPackets >= mSpoilFrom && (mSpoilCount < 0 || mPackets < mSpoilFrom + mSpoilCount)) {
    std::mt19937 noise(mPackets);
    for (int i = 0; i < mPacket->size; ++i) buffer[i] = static_cast<BYTE>(noise());
  }
  sample->SetActualDataLength(mPacket->size);
  if (const std::optional<REFERENCE_TIME> start = mDemuxer.PacketStart(*mPacket)) {
    // A packet without a duration lasts one unit, so that its end still lies after its start.
    REFERENCE_TIME begin = *start, end = *start + std::max<REFERENCE_TIME>(mDemuxer.PacketDuration(*mPacket), 1);
    sample->SetTime(&begin, &end);
  } else {
    sample->SetTime(nullptr, nullptr);
  }
  sample->SetSyncPoint(mPacket->flags & AV_PKT_FLAG_KEY ? TRUE : FALSE);
  return S_OK;
}
