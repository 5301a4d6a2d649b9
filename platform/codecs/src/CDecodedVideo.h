#pragma once
// Decoded pictures into the uncompressed layouts the system's scalers take, offered nearest to
// the decoder's own first (YV12 or YUY2, then RGB32, RGB24, RGB565, RGB555), at the stream's
// size and rate. A picture of another size than the connection's is scaled to it, one of its
// layout copied; where the decoder can decode into the connection's 4:2:0 layout
// (CAvDecoder::CanDecodeInto) the pictures are handed on as they were decoded, read-only.
// Decoders in turn deliver from their own threads while the streaming thread brings the next
// packets' times: the times have a lock of their own.
#include <mutex>

#include "CDecodedStream.h"
#include "CFrameSampleAllocator.h"
#include "avlayer/CAvDecoder.h"
#include "avlayer/CAvPictureConverter.h"
#include "avlayer/CFrameTimes.h"

class CDecodedVideo final : public CDecodedStream {
 public:
  explicit CDecodedVideo(CAvDecoder& decoder);
  ~CDecodedVideo() override;
  CDecodedVideo(const CDecodedVideo&) = delete;
  CDecodedVideo& operator=(const CDecodedVideo&) = delete;

  // The pictures go on as they were decoded: the output's samples are read-only.
  bool HandsFramesOn() const { return mHandsFramesOn; }

  void SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE& input) override;
  HRESULT GetMediaType(int position, CMediaType* type) const override;
  HRESULT CheckOutput(const CMediaType& type) const override;
  void SetOutput(const CMediaType& type) override;
  void BufferNeeds(ALLOCATOR_PROPERTIES* properties) const override;
  std::optional<int64_t> PacketIn(std::optional<REFERENCE_TIME> start, const BYTE* data, int size) override;
  HRESULT Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) override;
  void Reset() override;

 private:
  // Decodes into the output's layout when the decoder can (see HandsFramesOn).
  void ChooseBuffers();
  // The next frame's start and stop.
  void NextTimes(const AVFrame& frame, REFERENCE_TIME* start, REFERENCE_TIME* stop);
  // A sample of the output's allocator with the picture converted into it.
  HRESULT Copy(const AVFrame& frame, CBaseOutputPin& output, REFERENCE_TIME start, REFERENCE_TIME stop,
               IMediaSample** copy);

  CAvDecoder& mDecoder;
  CFrameSampleAllocator* mFrameSamples;  // one reference
  bool mHandsFramesOn = false;
  AVPixelFormat mNative = AV_PIX_FMT_YUV420P;
  LONG mWidth = 0, mHeight = 0;
  REFERENCE_TIME mFrameTime = 0;
  const SPixelLayout* mLayout = nullptr;  // of the output connection
  LONG mOutWidth = 0, mOutHeight = 0;
  std::mutex mTimesLock;
  CFrameTimes mTimes;  // mTimesLock
  CAvPictureConverter mConverter;
};
