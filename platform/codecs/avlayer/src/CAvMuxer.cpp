/*
 * Writes encoded packets into a container through libavformat, to a file or to a caller's sink.
 * The order is Create, AddStream for each stream, Start, Write and Finish; Abandon gives the
 * output up. The container's bytes come back through WriteBytes and Seek, which keep the position
 * and size themselves. The first failure recorded in mError makes later calls return it, and
 * Finish then discards the file.
 */
#include "avlayer/CAvMuxer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kIoBufferSize = 1 << 16;

}  // namespace

CAvMuxer::~CAvMuxer() { Abandon(); }

int CAvMuxer::Create(const char* format, const std::string& path) {
  Abandon();
  if (const int error = mFile.Open(path); error != 0) return AVERROR(error);
  const int result = Open(format);
  if (result < 0) Abandon();
  return result;
}

int CAvMuxer::Create(const char* format, Sink sink) {
  Abandon();
  mSink = std::move(sink);
  const int result = Open(format);
  if (result < 0) Abandon();
  return result;
}

int CAvMuxer::Open(const char* format) {
  mError = 0;
  mPosition = mSize = 0;
  const AVOutputFormat* output = av_guess_format(format, nullptr, nullptr);
  if (!output) return AVERROR_MUXER_NOT_FOUND;
  if (avformat_alloc_output_context2(&mFormat, output, nullptr, nullptr) < 0 || !mFormat) return AVERROR(ENOMEM);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  // The callbacks get `this` as their opaque pointer, so the object must stay at its address while
  // the muxer is open.
  mIo = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &CAvMuxer::WriteBytes, &CAvMuxer::Seek)
               : nullptr;
  if (!mIo) {
    // The buffer belongs to the I/O context only once that exists; av_free accepts null.
    av_free(buffer);
    return AVERROR(ENOMEM);
  }
  mFormat->pb = mIo;
  return 0;
}

bool CAvMuxer::WantsGlobalHeader() const { return mFormat && (mFormat->oformat->flags & AVFMT_GLOBALHEADER); }

int CAvMuxer::AddStream(const AVCodecContext& encoder) {
  TAvPtr<AVCodecParameters> parameters(avcodec_parameters_alloc());
  if (!parameters) return AVERROR(ENOMEM);
  const int result = avcodec_parameters_from_context(parameters.get(), &encoder);
  return result < 0 ? result : AddStream(*parameters, encoder.time_base);
}

int CAvMuxer::AddStream(const AVCodecParameters& parameters, AVRational base) {
  if (mError) return mError;
  if (!mFormat) return AVERROR(EINVAL);
  AVStream* stream = avformat_new_stream(mFormat, nullptr);
  if (!stream) return AVERROR(ENOMEM);
  const int result = avcodec_parameters_copy(stream->codecpar, &parameters);
  if (result < 0) return result;
  // Only a wish: avformat_write_header may choose another base, which is why Write reads it back
  // from the stream.
  stream->time_base = base;
  return stream->index;
}

bool CAvMuxer::CanHold(const char* format, AVCodecID codec) {
  const AVOutputFormat* output = av_guess_format(format, nullptr, nullptr);
  if (!output) return false;
  // Vorbis outside Ogg goes by a stand-in tag that only libavformat reads.
  if (codec == AV_CODEC_ID_VORBIS && codec != output->audio_codec) return false;
  const int answer = avformat_query_codec(output, codec, FF_COMPLIANCE_NORMAL);
  // Some muxers only answer for what they hold besides their own codec (a cover picture).
  return answer == 1 || (answer < 0 && (codec == output->audio_codec || codec == output->video_codec));
}

int CAvMuxer::Start() {
  if (mError) return mError;
  if (!mFormat) return AVERROR(EINVAL);
  const int result = avformat_write_header(mFormat, nullptr);
  return result < 0 ? Failed(result) : 0;
}

int CAvMuxer::Write(AVPacket* packet, int index, AVRational base) {
  if (mError) return mError;
  if (!mFormat || index < 0 || index >= static_cast<int>(mFormat->nb_streams)) return AVERROR(EINVAL);
  packet->stream_index = index;
  // From a base of 1/25 to one of 1/90000, a timestamp of 1 becomes 3600.
  av_packet_rescale_ts(packet, base, mFormat->streams[index]->time_base);
  const int result = av_interleaved_write_frame(mFormat, packet);
  if (result < 0) return Failed(result);
  // A failed write of buffered bytes may show only in the I/O context, not in the result above.
  return mIo->error < 0 ? Failed(mIo->error) : 0;
}

int CAvMuxer::Finish() {
  if (!mFormat) return mError ? mError : AVERROR(EINVAL);
  if (!mError) {
    const int result = av_write_trailer(mFormat);
    if (result < 0) Failed(result);
    // The trailer's last bytes may still sit in the buffer; they must be out before the error
    // check and before the file is finished.
    avio_flush(mIo);
    if (!mError && mIo->error < 0) Failed(mIo->error);
    if (!mError && mFile.IsOpen()) {
      if (const int error = mFile.CheckLinked(); error != 0) Failed(AVERROR(error));
    }
    if (!mError && mFile.IsOpen()) {
      if (const int error = mFile.Finish(); error != 0) Failed(AVERROR(error));
    }
  }
  const int error = mError;
  if (error) {
    Abandon();
  } else {
    Close();
  }
  return error;
}

void CAvMuxer::Abandon() {
  Close();
  mFile.Discard();
}

int CAvMuxer::Failed(int error) {
  // Later errors often follow from the first, so the first is the one kept and returned.
  if (!mError) mError = error;
  return mError;
}

void CAvMuxer::Close() {
  mSink = nullptr;
  if (mFormat) {
    avformat_free_context(mFormat);
    mFormat = nullptr;
  }
  if (mIo) {
    // libavformat may have replaced the buffer from Open, so the current one is freed;
    // avio_context_free leaves it alone.
    av_freep(&mIo->buffer);
    avio_context_free(&mIo);
  }
}

int CAvMuxer::WriteBytes(void* opaque, uint8_t* data, int size) {
  auto* muxer = static_cast<CAvMuxer*>(opaque);
  if (muxer->mSink) {
    // Any result from zero up counts as all `size` bytes taken.
    if (const int result = muxer->mSink(muxer->mPosition, data, size); result < 0) return muxer->Failed(result);
  } else {
    for (int done = 0; done < size;) {
      // pwrite may take less than asked: if 40000 of 65536 bytes go out, the next round writes
      // 25536 at mPosition + 40000.
      const ssize_t written = pwrite(muxer->mFile.Descriptor(), data + done, static_cast<size_t>(size - done), muxer->mPosition + done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return muxer->Failed(AVERROR(written < 0 ? errno : ENOSPC));
      done += static_cast<int>(written);
    }
  }
  muxer->mPosition += size;
  // Rewriting earlier bytes must not shrink the size: with 1000 bytes out, 4 bytes written at
  // offset 4 leave the position at 8 and the size at 1000.
  muxer->mSize = std::max(muxer->mSize, muxer->mPosition);
  return size;
}

int64_t CAvMuxer::Seek(void* opaque, int64_t offset, int whence) {
  auto* muxer = static_cast<CAvMuxer*>(opaque);
  // AVSEEK_FORCE is a flag added to the mode, so it is masked off first. AVSEEK_SIZE only asks for
  // the size and moves nothing.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return muxer->mSize;
    case SEEK_SET: break;
    case SEEK_CUR: offset += muxer->mPosition; break;
    case SEEK_END: offset += muxer->mSize; break;
    default: return AVERROR(EINVAL);
  }
  if (offset < 0) return AVERROR(EINVAL);
  muxer->mPosition = offset;
  return offset;
}
