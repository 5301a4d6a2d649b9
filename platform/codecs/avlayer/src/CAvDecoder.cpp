#include "avlayer/CAvDecoder.h"

#include "avlayer/UCodecThreads.h"

namespace {

// Codecs that write each picture in whole macroblocks of 16 x 16 lines and nothing beyond them:
// the MPEG-4 part 2 family of this program's AVI files.
bool WritesWholeMacroblocks(AVCodecID codec) {
  return codec == AV_CODEC_ID_MPEG4 || codec == AV_CODEC_ID_MSMPEG4V1 || codec == AV_CODEC_ID_MSMPEG4V2 ||
         codec == AV_CODEC_ID_MSMPEG4V3;
}

constexpr LONG kMacroblock = 16;

// GetBuffer takes its own lock: frame threads may call it themselves. Told otherwise, FFmpeg's
// frame threads hand every buffer request to the thread that feeds packets and wait for it, so
// a frame's set-up waits on that thread and the next packet waits on the set-up.
void CallBackFromFrameThreads(AVCodecContext& context) {
#if FF_API_THREAD_SAFE_CALLBACKS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  context.thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

// Bytes after a block's last plane: SIMD code reads a little past a line.
constexpr int kBlockPadding = 64;

}  // namespace

int CAvDecoder::TakeParameters(const AVCodecParameters& parameters) {
  Close();
  mParameters.reset(avcodec_parameters_alloc());
  mPacket.reset(av_packet_alloc());
  if (!mParameters || !mPacket) return AVERROR(ENOMEM);
  return avcodec_parameters_copy(mParameters.get(), &parameters);
}

int CAvDecoder::OpenAs(const CAvDecoder& model, int threads) {
  if (!model.mParameters) return AVERROR(EINVAL);
  int result = TakeParameters(*model.mParameters);
  TAvPtr<AVCodecContext> context;
  if (result < 0 || (result = OpenContext(threads, &context)) < 0) return result;
  mContext = std::move(context);
  mFrameThreads = threads;
  const std::lock_guard lock(model.mBlocksLock);
  if (model.mBlocks) DecodeInto(model.mBlocks->layout, model.mBlocks->width, model.mBlocks->height);
  return 0;
}

int CAvDecoder::Open(const AVCodecParameters& parameters) {
  int result = TakeParameters(parameters);
  if (result < 0) return result;
  // A video decoder's frame threads are counted by its picture size (measured, docs/codecs.md);
  // audio decoders have none.
  const int threads =
      parameters.codec_type == AVMEDIA_TYPE_VIDEO ? UCodecThreads::Decoder(parameters.width, parameters.height) : 1;
  TAvPtr<AVCodecContext> context;
  if ((result = OpenContext(threads, &context)) < 0) return result;
  mContext = std::move(context);
  mFrameThreads = threads;
  return 0;
}

int CAvDecoder::OpenContext(int threads, TAvPtr<AVCodecContext>* opened) const {
  const AVCodec* codec = avcodec_find_decoder(mParameters->codec_id);
  if (!codec) return AVERROR_DECODER_NOT_FOUND;
  TAvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
  if (!context) return AVERROR(ENOMEM);
  int result = avcodec_parameters_to_context(context.get(), mParameters.get());
  if (result < 0) return result;
  // Frame threads keep every frame's own order and times.
  context->thread_type = FF_THREAD_FRAME;
  context->thread_count = threads;
  context->pkt_timebase = AVRational{1, 10000000};
  if ((result = avcodec_open2(context.get(), codec, nullptr)) < 0) return result;
  *opened = std::move(context);
  return 0;
}

int CAvDecoder::SetFrameThreads(int threads) {
  if (!mContext || mContext->codec_type != AVMEDIA_TYPE_VIDEO || threads == mFrameThreads) return 0;
  TAvPtr<AVCodecContext> context;
  if (const int result = OpenContext(threads, &context); result < 0) return result;
  {
    const std::lock_guard lock(mBlocksLock);
    mContext.swap(context);
    mFrameThreads = threads;
    // The blocks start afresh: the old pool keeps as many as the old threads had out at once.
    if (mBlocks) mBlocks = NewBlocks(mBlocks->layout, mBlocks->width, mBlocks->height);
    UseBlocks();
  }
  // The old context (and its threads) closes outside the lock its threads' buffer requests take.
  return 0;
}

void CAvDecoder::Close() {
  mContext.reset();
  mParameters.reset();
  DecodeInto(nullptr, 0, 0);
}

bool CAvDecoder::CanDecodeInto(const SPixelLayout& layout, LONG width, LONG height) const {
  // The codec tells its pixel format with the first picture; pictures of any other than 4:2:0
  // get FFmpeg's own buffers then (GetBuffer).
  if (!mContext || layout.format != AV_PIX_FMT_YUV420P ||
      (mContext->pix_fmt != AV_PIX_FMT_NONE && mContext->pix_fmt != AV_PIX_FMT_YUV420P) ||
      !WritesWholeMacroblocks(mContext->codec_id) || !(mContext->codec->capabilities & AV_CODEC_CAP_DR1) ||
      width != mContext->width || height != mContext->height ||
      width <= 0 || height <= 0 || width % kMacroblock != 0 || height % kMacroblock != 0)
    return false;
  // FFmpeg's alignment for the codec's 4:2:0 pictures.
  int alignedWidth = width, alignedHeight = height;
  int lineAlign[AV_NUM_DATA_POINTERS] = {};
  if (!UPixelLayouts::CodecAlignment(mContext->codec_id, AV_PIX_FMT_YUV420P, &alignedWidth, &alignedHeight,
                                     lineAlign))
    return false;
  // Lines of the planes on the alignment put each plane's start on it too (the heights are even).
  const LONG strides[3] = {width, width / 2, width / 2};
  for (int i = 0; i < 3; ++i)
    if (lineAlign[i] <= 0 || strides[i] % lineAlign[i] != 0) return false;
  return alignedWidth == width;
}

std::unique_ptr<CAvDecoder::SBlocks> CAvDecoder::NewBlocks(const SPixelLayout* layout, LONG width, LONG height) {
  const size_t size = UPixelLayouts::ImageSize(*layout, width, height) + kBlockPadding;
  std::unique_ptr<SBlocks> blocks(
      new SBlocks{layout, width, height, TAvPtr<AVBufferPool>(av_buffer_pool_init(size, av_buffer_alloc))});
  if (!blocks->pool) blocks.reset();
  return blocks;
}

void CAvDecoder::DecodeInto(const SPixelLayout* layout, LONG width, LONG height) {
  std::unique_ptr<SBlocks> blocks = layout ? NewBlocks(layout, width, height) : nullptr;
  const std::lock_guard lock(mBlocksLock);
  // Blocks still out keep their pool's memory until they come back.
  mBlocks = std::move(blocks);
  UseBlocks();
}

void CAvDecoder::UseBlocks() {
  if (!mContext) return;
  mContext->opaque = this;
  mContext->get_buffer2 = mBlocks ? GetBuffer : avcodec_default_get_buffer2;
  CallBackFromFrameThreads(*mContext);
}

int CAvDecoder::GetBuffer(AVCodecContext* context, AVFrame* frame, int flags) {
  auto* self = static_cast<CAvDecoder*>(context->opaque);
  AVBufferRef* block = nullptr;
  const SPixelLayout* layout = nullptr;
  {
    const std::lock_guard lock(self->mBlocksLock);
    const SBlocks* blocks = self->mBlocks.get();
    if (blocks && frame->format == AV_PIX_FMT_YUV420P && frame->width == blocks->width &&
        frame->height == blocks->height) {
      block = av_buffer_pool_get(blocks->pool.get());
      if (!block) return AVERROR(ENOMEM);
      layout = blocks->layout;
    }
  }
  if (!block) return avcodec_default_get_buffer2(context, frame, flags);
  const SPicturePlanes planes = UPixelLayouts::Planes(*layout, frame->width, frame->height, block->data);
  for (int i = 0; i < 3; ++i) {
    frame->data[i] = planes.data[i];
    frame->linesize[i] = planes.stride[i];
  }
  frame->buf[0] = block;
  frame->extended_data = frame->data;
  return 0;
}

bool CAvDecoder::IsLaidOutAs(const AVFrame& frame, const SPixelLayout& layout, LONG width, LONG height) {
  if (frame.format != layout.format || frame.width != width || frame.height != height || !frame.buf[0] ||
      frame.buf[1] || !frame.data[0])
    return false;
  const SPicturePlanes planes = UPixelLayouts::Planes(layout, width, height, const_cast<BYTE*>(frame.data[0]));
  for (int i = 0; i < 3; ++i)
    if (frame.data[i] != planes.data[i] || frame.linesize[i] != planes.stride[i]) return false;
  const uint8_t* end = frame.data[0] + UPixelLayouts::ImageSize(layout, width, height);
  return frame.data[0] >= frame.buf[0]->data && end <= frame.buf[0]->data + frame.buf[0]->size;
}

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
