#include "avlayer/CAvMuxer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kIoBufferSize = 1 << 16;

}  // namespace

CAvMuxer::~CAvMuxer() { Abandon(); }

int CAvMuxer::Create(const char* format, const std::string& path) {
  Abandon();
  mError = 0;
  const AVOutputFormat* output = av_guess_format(format, nullptr, nullptr);
  if (!output) return AVERROR_MUXER_NOT_FOUND;
  if (avformat_alloc_output_context2(&mFormat, output, nullptr, nullptr) < 0 || !mFormat) return AVERROR(ENOMEM);
  mFile = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (mFile < 0) {
    const int error = AVERROR(errno);
    Close();
    return error;
  }
  // Only a regular file is removed when the writing fails; a device (/dev/null, /dev/full) is not.
  struct stat status {};
  mPath = fstat(mFile, &status) == 0 && S_ISREG(status.st_mode) ? path : "";
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  mIo = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &CAvMuxer::WriteBytes, &CAvMuxer::Seek)
               : nullptr;
  if (!mIo) {
    av_free(buffer);
    Abandon();
    return AVERROR(ENOMEM);
  }
  mFormat->pb = mIo;
  return 0;
}

bool CAvMuxer::WantsGlobalHeader() const { return mFormat && (mFormat->oformat->flags & AVFMT_GLOBALHEADER); }

int CAvMuxer::AddStream(const AVCodecContext& encoder) {
  if (mError) return mError;
  if (!mFormat) return AVERROR(EINVAL);
  AVStream* stream = avformat_new_stream(mFormat, nullptr);
  if (!stream) return AVERROR(ENOMEM);
  const int result = avcodec_parameters_from_context(stream->codecpar, &encoder);
  if (result < 0) return result;
  stream->time_base = encoder.time_base;
  return stream->index;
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
  av_packet_rescale_ts(packet, base, mFormat->streams[index]->time_base);
  const int result = av_interleaved_write_frame(mFormat, packet);
  if (result < 0) return Failed(result);
  return mIo->error < 0 ? Failed(mIo->error) : 0;
}

int CAvMuxer::Finish() {
  if (!mFormat) return mError ? mError : AVERROR(EINVAL);
  if (!mError) {
    const int result = av_write_trailer(mFormat);
    if (result < 0) Failed(result);
    avio_flush(mIo);
    if (!mError && mIo->error < 0) Failed(mIo->error);
    if (!mError && !mPath.empty() && fsync(mFile) != 0) Failed(AVERROR(errno));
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
  const bool created = mFile >= 0 && !mPath.empty();
  Close();
  if (created) unlink(mPath.c_str());
  mPath.clear();
}

int CAvMuxer::Failed(int error) {
  if (!mError) mError = error;
  return mError;
}

void CAvMuxer::Close() {
  if (mFormat) {
    avformat_free_context(mFormat);
    mFormat = nullptr;
  }
  if (mIo) {
    av_freep(&mIo->buffer);
    avio_context_free(&mIo);
  }
  if (mFile >= 0) {
    close(mFile);
    mFile = -1;
  }
}

int CAvMuxer::WriteBytes(void* opaque, uint8_t* data, int size) {
  auto* muxer = static_cast<CAvMuxer*>(opaque);
  int left = size;
  while (left > 0) {
    const ssize_t written = write(muxer->mFile, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return muxer->Failed(AVERROR(written < 0 ? errno : ENOSPC));
    data += written;
    left -= static_cast<int>(written);
  }
  return size;
}

int64_t CAvMuxer::Seek(void* opaque, int64_t offset, int whence) {
  auto* muxer = static_cast<CAvMuxer*>(opaque);
  if (whence == AVSEEK_SIZE) {
    struct stat status {};
    return fstat(muxer->mFile, &status) == 0 ? status.st_size : AVERROR(errno);
  }
  const off_t position = lseek(muxer->mFile, offset, whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(errno) : position;
}
