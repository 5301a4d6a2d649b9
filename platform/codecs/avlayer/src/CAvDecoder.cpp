#include "avlayer/CAvDecoder.h"

#include <thread>

int CAvDecoder::Open(const AVCodecParameters& parameters) {
  Close();
  const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
  if (!codec) return AVERROR_DECODER_NOT_FOUND;
  TAvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
  mPacket.reset(av_packet_alloc());
  if (!context || !mPacket) return AVERROR(ENOMEM);
  int result = avcodec_parameters_to_context(context.get(), &parameters);
  if (result < 0) return result;
  // Frame threads keep every frame's own order and times. A video decoder's pay off up to
  // FFmpeg's count of the cores (0; measured, docs/codecs.md); audio decoders have none.
  context->thread_type = FF_THREAD_FRAME;
  context->thread_count = parameters.codec_type == AVMEDIA_TYPE_VIDEO ? 0 : 1;
  context->pkt_timebase = AVRational{1, 10000000};
  result = avcodec_open2(context.get(), codec, nullptr);
  if (result < 0) return result;
  mContext = std::move(context);
  return 0;
}

void CAvDecoder::Close() { mContext.reset(); }

int CAvDecoder::Send(const uint8_t* data, int size, std::optional<int64_t> time) {
  if (!mContext) return AVERROR(EINVAL);
  if (size == 0) return avcodec_send_packet(mContext.get(), nullptr);
  // The data belongs to the sample: the packet refers to it without a copy and is done with it
  // when send returns (libavcodec copies what it keeps of an unreferenced packet).
  mPacket->data = const_cast<uint8_t*>(data);
  mPacket->size = size;
  mPacket->pts = time ? *time : AV_NOPTS_VALUE;
  const int result = avcodec_send_packet(mContext.get(), mPacket.get());
  mPacket->data = nullptr;
  mPacket->size = 0;
  return result;
}

int CAvDecoder::Receive(AVFrame* frame) {
  if (!mContext) return AVERROR(EINVAL);
  return avcodec_receive_frame(mContext.get(), frame);
}

void CAvDecoder::Flush() {
  if (mContext) avcodec_flush_buffers(mContext.get());
}
