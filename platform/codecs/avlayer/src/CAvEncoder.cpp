/*
 * Opens a libavcodec video or audio encoder from a settings struct, then passes frames in and
 * packets out. OpenVideo and OpenAudio drop the previous context, look up the encoder, fill a
 * fresh context and hand it to Open, which stores it only once avcodec_open2 has succeeded. Send
 * and Receive therefore need a successful open and answer AVERROR(EINVAL) without one.
 */
#include "avlayer/CAvEncoder.h"

#include "avlayer/UCodecThreads.h"

namespace {

// The encoder's first offered format, or `fallback` when it lists none.
template <typename Format>
Format FirstFormat(const Format* formats, Format fallback) {
  // The format lists end in -1, the value of both AV_PIX_FMT_NONE and AV_SAMPLE_FMT_NONE, so a
  // list that starts with it counts as empty.
  return formats && formats[0] != static_cast<Format>(-1) ? formats[0] : fallback;
}

}  // namespace

bool CAvEncoder::Exists(AVCodecID codec, AVMediaType media) {
  const AVCodec* encoder = avcodec_find_encoder(codec);
  return encoder && encoder->type == media;
}

std::vector<AVPixelFormat> CAvEncoder::PixelFormats(AVCodecID codec) {
  std::vector<AVPixelFormat> formats;
  const AVCodec* encoder = avcodec_find_encoder(codec);
  if (encoder && encoder->pix_fmts)
    for (const AVPixelFormat* format = encoder->pix_fmts; *format != AV_PIX_FMT_NONE; ++format) formats.push_back(*format);
  return formats;
}

int CAvEncoder::Threads(const SAvVideoSettings& settings) {
  // Zero or less asks for a count chosen from the picture size.
  return settings.threads > 0 ? settings.threads : UCodecThreads::Encoder(settings.width, settings.height);
}

int CAvEncoder::Open(TAvPtr<AVCodecContext> context, const AVCodec* codec, bool globalHeader) {
  // Has to be set before avcodec_open2, where the encoder decides whether its headers go to
  // extradata or into the packets.
  if (globalHeader) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int result = avcodec_open2(context.get(), codec, nullptr);
  // The context is freed with the parameter here, and mContext stays empty because the callers
  // reset it.
  if (result < 0) return result;
  mContext = std::move(context);
  return 0;
}

int CAvEncoder::OpenVideo(const SAvVideoSettings& settings, bool globalHeader) {
  mContext.reset();
  const AVCodec* codec = avcodec_find_encoder(settings.codec);
  if (!codec || codec->type != AVMEDIA_TYPE_VIDEO) return AVERROR_ENCODER_NOT_FOUND;
  TAvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
  if (!context) return AVERROR(ENOMEM);
  context->width = settings.width;
  context->height = settings.height;
  // One tick is one frame: 30000/1001 frames a second gives 1001/30000, so timestamps count
  // frames.
  context->time_base = av_inv_q(settings.frameRate);
  context->framerate = settings.frameRate;
  context->bit_rate = settings.bitrate;
  if (settings.keyFrameInterval > 0) context->gop_size = settings.keyFrameInterval;
  if (settings.qscale > 0) {
    context->flags |= AV_CODEC_FLAG_QSCALE;
    // global_quality is in lambda units, 118 to a quantizer step: a qscale of 5 becomes 590.
    context->global_quality = FF_QP2LAMBDA * settings.qscale;
  }
  context->codec_tag = settings.codecTag;
  context->thread_count = Threads(settings);
  context->pix_fmt = settings.pixelFormat != AV_PIX_FMT_NONE ? settings.pixelFormat
                                                             : FirstFormat(codec->pix_fmts, AV_PIX_FMT_YUV420P);
  return Open(std::move(context), codec, globalHeader);
}

int CAvEncoder::OpenAudio(const SAvAudioSettings& settings, bool globalHeader) {
  mContext.reset();
  const AVCodec* codec = avcodec_find_encoder(settings.codec);
  if (!codec || codec->type != AVMEDIA_TYPE_AUDIO) return AVERROR_ENCODER_NOT_FOUND;
  TAvPtr<AVCodecContext> context(avcodec_alloc_context3(codec));
  if (!context) return AVERROR(ENOMEM);
  context->sample_rate = settings.sampleRate;
  av_channel_layout_default(&context->ch_layout, settings.channels);
  // One tick is one sample: at 48000 Hz a timestamp of 48000 is one second.
  context->time_base = AVRational{1, settings.sampleRate};
  context->bit_rate = settings.bitrate;
  context->thread_count = 1;
  context->sample_fmt = settings.sampleFormat != AV_SAMPLE_FMT_NONE ? settings.sampleFormat
                                                                   : FirstFormat(codec->sample_fmts, AV_SAMPLE_FMT_S16);
  return Open(std::move(context), codec, globalHeader);
}

// A null frame starts the drain, after which Receive gives the remaining packets until
// AVERROR_EOF.
int CAvEncoder::Send(const AVFrame* frame) {
  return mContext ? avcodec_send_frame(mContext.get(), frame) : AVERROR(EINVAL);
}

int CAvEncoder::Receive(AVPacket* packet) {
  return mContext ? avcodec_receive_packet(mContext.get(), packet) : AVERROR(EINVAL);
}
