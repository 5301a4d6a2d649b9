/*
 * Decodes the first picture of a memory block with FFmpeg and turns it into a DIB section. Load
 * wraps the bytes in SMemory, which FFmpeg reads through the Read and Seek callbacks. DecodeFirst
 * accepts only the listed still-picture demuxers and leaves the result in the frame of SDecoding,
 * and ToBitmap converts that frame to 32-bit pixels. SDecoding releases the FFmpeg objects on
 * every way out, so the steps simply return on failure, and only the finished bitmap passes to the
 * CPicture.
 */
#include "olepicture/CPicture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <string_view>

#include "win32/Gdi.h"

namespace {

// The demuxers of still pictures: anything else a probe finds in the bytes (a raw audio or video
// stream) is no picture.
constexpr std::string_view kPictureFormats[] = {"bmp_pipe",  "jpeg_pipe", "png_pipe", "gif", "gif_pipe",
                                                "tiff_pipe", "webp_pipe", "ico",      "pcx_pipe"};
constexpr int kIoBuffer = 32 * 1024;
constexpr int kMaxSide = 1 << 15;

// Compares the whole name, so a demuxer whose name merely contains a listed one is refused.
bool IsPictureFormat(const char* name) {
  for (std::string_view format : kPictureFormats)
    if (format == name) return true;
  return false;
}

// The bytes being read, for FFmpeg's I/O context.
struct SMemory {
  const uint8_t* data;
  size_t size;
  size_t position = 0;
};

int Read(void* opaque, uint8_t* buffer, int size) {
  auto* memory = static_cast<SMemory*>(opaque);
  // Position never exceeds size, so this cannot wrap. For 40000 bytes and a 32768-byte buffer the
  // reads give 32768, then 7232, then AVERROR_EOF, which FFmpeg expects in place of 0.
  const size_t left = memory->size - memory->position;
  if (left == 0) return AVERROR_EOF;
  const size_t count = std::min(left, static_cast<size_t>(size));
  std::memcpy(buffer, memory->data + memory->position, count);
  memory->position += count;
  return static_cast<int>(count);
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
  auto* memory = static_cast<SMemory*>(opaque);
  // AVSEEK_SIZE is a question about the length and must not move the position.
  if (whence == AVSEEK_SIZE) return static_cast<int64_t>(memory->size);
  const int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(memory->position)
                       : whence == SEEK_END ? static_cast<int64_t>(memory->size)
                                            : 0;
  const int64_t target = base + offset;
  // A target equal to the size is allowed, and the next read then reports the end. A refused seek
  // leaves the position as it was.
  if (whence & ~(SEEK_SET | SEEK_CUR | SEEK_END) || target < 0 || target > static_cast<int64_t>(memory->size))
    return AVERROR(EINVAL);
  memory->position = static_cast<size_t>(target);
  return target;
}

// FFmpeg's objects for one decoding, freed together.
struct SDecoding {
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  // The format context goes before the I/O context it reads through. The buffer is freed through
  // io->buffer because FFmpeg may have replaced the one first allocated, and avio_context_free
  // does not free it.
  ~SDecoding() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

// The first picture of the bytes, decoded into `decoding.frame`.
bool DecodeFirst(SMemory& memory, SDecoding& decoding) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
  if (!buffer || !decoding.packet || !decoding.frame) {
    av_free(buffer);
    return false;
  }
  decoding.io = avio_alloc_context(buffer, kIoBuffer, 0, &memory, Read, nullptr, Seek);
  decoding.format = avformat_alloc_context();
  if (!decoding.io || !decoding.format) {
    // The buffer belongs to the I/O context only once that exists; until then it has to be freed
    // here.
    if (!decoding.io) av_free(buffer);
    return false;
  }
  decoding.format->pb = decoding.io;
  if (avformat_open_input(&decoding.format, nullptr, nullptr, nullptr) < 0) return false;  // frees the context
  if (!IsPictureFormat(decoding.format->iformat->name) || decoding.format->nb_streams < 1) return false;
  const AVCodecParameters* parameters = decoding.format->streams[0]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
  if (parameters->codec_type != AVMEDIA_TYPE_VIDEO || !decoder) return false;
  decoding.codec = avcodec_alloc_context3(decoder);
  if (!decoding.codec || avcodec_parameters_to_context(decoding.codec, parameters) < 0 ||
      avcodec_open2(decoding.codec, decoder, nullptr) < 0)
    return false;
  while (av_read_frame(decoding.format, decoding.packet) >= 0) {
    const bool own = decoding.packet->stream_index == 0;
    const int sent = own ? avcodec_send_packet(decoding.codec, decoding.packet) : 0;
    // The packet is unreferenced on each round, including those of other streams, before it is
    // used again. The decoder keeps its own reference to the data it needs.
    av_packet_unref(decoding.packet);
    if (sent < 0) return false;
    if (own && avcodec_receive_frame(decoding.codec, decoding.frame) == 0) return true;
  }
  // A null packet marks the end of the input and makes the decoder hand out a picture it was still
  // holding back.
  avcodec_send_packet(decoding.codec, nullptr);
  return avcodec_receive_frame(decoding.codec, decoding.frame) == 0;
}

// A top-down 32-bit DIB section holding the frame; null when it cannot be made.
HBITMAP ToBitmap(const AVFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSide || frame.height > kMaxSide) return nullptr;
  BITMAPINFO info{};
  // The negative height makes the rows top-down, the order in which the frame is copied.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), frame.width, -frame.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  // swscale writes whole blocks of pixels past the end of a row: it converts into a frame of
  // FFmpeg's own padding, whose rows are then copied into the bitmap's.
  SwsContext* scaler = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                      frame.height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr);
  AVFrame* converted = av_frame_alloc();
  bool scaled = false;
  if (scaler && converted) {
    converted->format = AV_PIX_FMT_BGR0;
    converted->width = frame.width;
    converted->height = frame.height;
    // sws_scale returns the number of rows written, so anything but the full height counts as
    // failure.
    scaled = av_frame_get_buffer(converted, 0) == 0 &&
             sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, converted->data, converted->linesize) ==
                 frame.height;
  }
  // Bitmap rows are packed at width * 4 bytes, while FFmpeg's may be padded: at width 5 only 20
  // bytes of each row are copied.
  if (scaled)
    av_image_copy_plane(static_cast<uint8_t*>(bits), frame.width * 4, converted->data[0], converted->linesize[0],
                        frame.width * 4, frame.height);
  av_frame_free(&converted);
  sws_freeContext(scaler);
  // On success the caller owns the bitmap; otherwise it is deleted here.
  if (scaled) return bitmap;
  DeleteObject(bitmap);
  return nullptr;
}

}  // namespace

CPicture::~CPicture() { DeleteObject(mBitmap); }

std::unique_ptr<CPicture> CPicture::Load(const void* data, size_t size) {
  if (!data || size == 0) return nullptr;
  // Declared before the decoding, so that it is destroyed after the I/O context that points to it.
  // The caller's bytes are not copied, and are needed only during this call.
  SMemory memory{static_cast<const uint8_t*>(data), size};
  SDecoding decoding;
  if (!DecodeFirst(memory, decoding)) return nullptr;
  HBITMAP bitmap = ToBitmap(*decoding.frame);
  // The constructor is private, which rules out std::make_unique.
  return bitmap ? std::unique_ptr<CPicture>(new CPicture(bitmap)) : nullptr;
}
