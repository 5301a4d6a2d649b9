#include "avlayer/CAvDemuxer.h"

#include <cstring>

#include "avlayer/UAvLog.h"
#include "avlayer/UAvTime.h"

namespace {

constexpr int kIoBufferSize = 128 * 1024;
// Program and transport streams need a long look to find every stream.
constexpr int64_t kMpegProbeBytes = 16 << 20;
constexpr int64_t kMpegAnalyzeTime = 10 * AV_TIME_BASE;
// A program stream cut anywhere has its first pack header within this many bytes.
constexpr int kPackSearchBytes = 64 * 1024;

bool IsMpegStream(const char* name) { return !strcmp(name, "mpeg") || !strcmp(name, "mpegts"); }

}  // namespace

CAvDemuxer::CAvDemuxer(IAvByteSource& source) : mSource(source) { UAvLog::Install(); }

CAvDemuxer::~CAvDemuxer() {
  avformat_close_input(&mFormat);
  if (mIo) {
    av_freep(&mIo->buffer);
    avio_context_free(&mIo);
  }
}

int CAvDemuxer::ReadCallback(void* opaque, uint8_t* buffer, int size) {
  auto* self = static_cast<CAvDemuxer*>(opaque);
  if (self->mAborted) return AVERROR_EXIT;
  int read = self->mSource.ReadAt(self->mPosition, buffer, size);
  // The file ends before the length it had when it opened: it shrank under us, and what is
  // missing is no end of the media.
  if (read == 0 && self->mPosition < self->mSource.Length()) read = AVERROR(EIO);
  if (read < 0) {
    if (read != AVERROR_EXIT) self->mReadError = read;
    return read;
  }
  if (read == 0) return AVERROR_EOF;
  self->mPosition += read;
  return read;
}

int64_t CAvDemuxer::SeekCallback(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<CAvDemuxer*>(opaque);
  const int64_t length = self->mSource.Length();
  if (whence & AVSEEK_SIZE) return length >= 0 ? length : AVERROR(ENOSYS);
  int64_t target = offset;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: break;
    case SEEK_CUR: target += self->mPosition; break;
    case SEEK_END:
      if (length < 0) return AVERROR(ENOSYS);
      target += length;
      break;
    default: return AVERROR(EINVAL);
  }
  if (target < 0) return AVERROR(EINVAL);
  self->mPosition = target;
  return target;
}

int CAvDemuxer::InterruptCallback(void* opaque) { return static_cast<CAvDemuxer*>(opaque)->mAborted ? 1 : 0; }

bool CAvDemuxer::InFamily(const char* formatName, const char* families) const {
  std::string names = std::string(",") + families + ",";
  const char* at = formatName;
  while (*at) {
    const char* end = strchr(at, ',');
    const std::string name(at, end ? end - at : strlen(at));
    if (names.find("," + name + ",") != std::string::npos) return true;
    if (!end) break;
    at = end + 1;
  }
  return false;
}

int CAvDemuxer::Open(const char* families) {
  if (mFormat || mIo) return AVERROR(EINVAL);
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
  if (!buffer) return AVERROR(ENOMEM);
  const bool seekable = mSource.Length() >= 0;
  mIo = avio_alloc_context(buffer, kIoBufferSize, 0, this, ReadCallback, nullptr, seekable ? SeekCallback : nullptr);
  if (!mIo) {
    av_free(buffer);
    return AVERROR(ENOMEM);
  }
  mIo->seekable = seekable ? AVIO_SEEKABLE_NORMAL : 0;

  const AVInputFormat* format = nullptr;
  const int score = av_probe_input_buffer2(mIo, &format, "", nullptr, 0, 0);
  // A weak guess at the largest probe is how random bytes pass as a raw stream.
  if (score < AVPROBE_SCORE_RETRY || !format) return AVERROR_INVALIDDATA;
  if (families && !InFamily(format->name, families)) return AVERROR_INVALIDDATA;

  mFormat = avformat_alloc_context();
  if (!mFormat) return AVERROR(ENOMEM);
  mFormat->pb = mIo;
  mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
  mFormat->interrupt_callback = {InterruptCallback, this};
  if (IsMpegStream(format->name)) {
    mFormat->probesize = kMpegProbeBytes;
    mFormat->max_analyze_duration = kMpegAnalyzeTime;
  }
  int result = avformat_open_input(&mFormat, nullptr, format, nullptr);
  if (result < 0) return result;  // the context is freed by the failed open
  result = avformat_find_stream_info(mFormat, nullptr);
  if (result < 0) return result;
  return mFormat->nb_streams > 0 ? 0 : AVERROR_INVALIDDATA;
}

std::string CAvDemuxer::FormatName() const { return mFormat && mFormat->iformat ? mFormat->iformat->name : ""; }

EMpegPack CAvDemuxer::FirstPack() const {
  std::string head(kPackSearchBytes, '\0');
  const int read = mSource.ReadAt(0, reinterpret_cast<uint8_t*>(head.data()), kPackSearchBytes);
  return read > 0 ? UMpegPack::First(std::string_view(head.data(), static_cast<size_t>(read))) : EMpegPack::kNone;
}

int CAvDemuxer::StreamCount() const { return mFormat ? static_cast<int>(mFormat->nb_streams) : 0; }

AVStream* CAvDemuxer::Stream(int index) const {
  return index >= 0 && index < StreamCount() ? mFormat->streams[index] : nullptr;
}

int CAvDemuxer::ReadPacket(AVPacket* packet) {
  if (!mFormat) return AVERROR(EINVAL);
  if (mAborted) return AVERROR_EXIT;
  const int result = av_read_frame(mFormat, packet);
  if (result >= 0 && packet->pts != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE && packet->pts != packet->dts &&
      packet->stream_index >= 0) {
    if (mReorders.size() <= static_cast<size_t>(packet->stream_index)) mReorders.resize(packet->stream_index + 1);
    mReorders[packet->stream_index] = true;
  }
  // Demuxers take a failed read for the end of their input: it is a failure of the run.
  return result == AVERROR_EOF && mReadError ? mReadError : result;
}

// FFmpeg's rescale answers INT64_MIN for a figure beyond 64 bits: a damaged header's, taken as unknown.
REFERENCE_TIME CAvDemuxer::StartTime() const {
  if (!mFormat || mFormat->start_time == AV_NOPTS_VALUE) return 0;
  const int64_t start = av_rescale_q(mFormat->start_time, AV_TIME_BASE_Q, UAvTime::kReferenceBase);
  return start != INT64_MIN ? start : 0;
}

REFERENCE_TIME CAvDemuxer::Duration() const {
  if (!mFormat || mFormat->duration == AV_NOPTS_VALUE || mFormat->duration <= 0) return 0;
  const int64_t duration = av_rescale_q(mFormat->duration, AV_TIME_BASE_Q, UAvTime::kReferenceBase);
  return duration > 0 ? duration : 0;
}

std::optional<REFERENCE_TIME> CAvDemuxer::PacketStart(const AVPacket& packet) const {
  const AVStream* stream = Stream(packet.stream_index);
  if (!stream) return std::nullopt;
  const bool reorders = static_cast<size_t>(packet.stream_index) < mReorders.size() && mReorders[packet.stream_index];
  const int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : reorders ? AV_NOPTS_VALUE : packet.dts;
  return UAvTime::ToMedia(time, stream->time_base, StartTime());
}

REFERENCE_TIME CAvDemuxer::PacketDuration(const AVPacket& packet) const {
  const AVStream* stream = Stream(packet.stream_index);
  if (!stream || packet.duration <= 0) return 0;
  return av_rescale_q(packet.duration, stream->time_base, UAvTime::kReferenceBase);
}

int CAvDemuxer::Seek(REFERENCE_TIME target) {
  if (!mFormat) return AVERROR(EINVAL);
  // The start of a container without an index of its own is its first byte: a search by time
  // can land a key frame late there.
  if (target <= 0 && !mFormat->iformat->read_seek && !mFormat->iformat->read_seek2 &&
      av_seek_frame(mFormat, -1, 0, AVSEEK_FLAG_BYTE) >= 0)
    return 0;
  const int64_t time = av_rescale_q(target + StartTime(), UAvTime::kReferenceBase, AV_TIME_BASE_Q);
  int result = av_seek_frame(mFormat, -1, time, AVSEEK_FLAG_BACKWARD);
  if (result < 0) result = av_seek_frame(mFormat, -1, time, AVSEEK_FLAG_ANY);
  if (result < 0) result = av_seek_frame(mFormat, -1, 0, AVSEEK_FLAG_BYTE);
  return result;
}

bool CAvDemuxer::Seekable() const { return mIo && mIo->seekable; }

void CAvDemuxer::Abort() { mAborted = true; }

void CAvDemuxer::Resume() {
  mAborted = false;
  mReadError = 0;
}
