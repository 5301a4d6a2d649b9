#pragma once
// A source for the decoder tests: the packets of one stream of a clip, demuxed with the FFmpeg
// layer and pushed with their media times and the type a splitter offers for them. It can spoil
// packets to show how a decoder takes corrupt data.
#include <memory>
#include <string>

#include "avlayer/CAvDemuxer.h"
#include "avlayer/UAvMediaTypes.h"
#include "avlayer/CAvFileSource.h"
#include "dshowbase/CSource.h"

class CTestPacketStream;

class CTestPacketSource : public CSource {
 public:
  // The first stream of `kind` in the clip; *phr fails when there is none.
  CTestPacketSource(const std::string& path, AVMediaType kind, HRESULT* phr);

  // The bytes of `count` packets from the `first`th on (1 is the first; all that follow for a
  // negative count) are replaced by noise.
  void Spoil(int first, int count);

 private:
  CTestPacketStream* mStream;
};

class CTestPacketStream : public CSourceStream {
 public:
  CTestPacketStream(CTestPacketSource* filter, const std::string& path, AVMediaType kind, HRESULT* phr);

  HRESULT GetMediaType(CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadCreate() override;

  int mSpoilFrom = 0;  // 0: none
  int mSpoilCount = 0;

 private:
  CAvFileSource mBytes;
  CAvDemuxer mDemuxer;
  int mStream = -1;
  int mPackets = 0;
  CMediaType mType;
  TAvPtr<AVPacket> mPacket;
};
