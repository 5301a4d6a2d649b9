#pragma once
// Decoded pictures into the uncompressed layouts the system's scalers take, offered nearest to
// the decoder's own first (YV12 or YUY2, then RGB32, RGB24, RGB565, RGB555), at the stream's
// size and rate. A picture of another size than the connection's is scaled to it.
#include "CDecodedStream.h"
#include "avlayer/CAvPictureConverter.h"
#include "avlayer/CFrameTimes.h"

class CDecodedVideo final : public CDecodedStream {
 public:
  void SetInput(const AVCodecContext& context, const AM_MEDIA_TYPE& input) override;
  HRESULT GetMediaType(int position, CMediaType* type) const override;
  HRESULT CheckOutput(const CMediaType& type) const override;
  void SetOutput(const CMediaType& type) override;
  void BufferNeeds(ALLOCATOR_PROPERTIES* properties) const override;
  std::optional<int64_t> PacketIn(std::optional<REFERENCE_TIME> start, const BYTE* data, int size) override;
  HRESULT Deliver(AVFrame& frame, CBaseOutputPin& output, bool discontinuity) override;
  void Reset() override;

 private:
  AVPixelFormat mNative = AV_PIX_FMT_YUV420P;
  LONG mWidth = 0, mHeight = 0;
  REFERENCE_TIME mFrameTime = 0;
  const SPixelLayout* mLayout = nullptr;  // of the output connection
  LONG mOutWidth = 0, mOutHeight = 0;
  CFrameTimes mTimes;
  CAvPictureConverter mConverter;
};
