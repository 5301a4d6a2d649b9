#include "quicktime/CQtMovieFile.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "avlayer/CAvDemuxer.h"
#include "avlayer/CAvFileSource.h"
#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UAvTime.h"
#include "avlayer/UPixelLayouts.h"
#include "quicktime/QtMovies.h"

namespace {

// The PCM a sound track becomes: 8-bit stays 8-bit, everything else (compressed sound included,
// which decodes to more than 16 bits) is taken as 16-bit.
WORD PcmBits(const AVCodecParameters& codec) {
  return codec.codec_id == AV_CODEC_ID_PCM_U8 || codec.codec_id == AV_CODEC_ID_PCM_S8 ? 8 : 16;
}

// Where the track starts on the movie's time line (its packets' times are there too).
REFERENCE_TIME TrackStart(const AVStream& stream, const CAvDemuxer& demuxer) {
  if (stream.start_time == AV_NOPTS_VALUE) return 0;
  const REFERENCE_TIME start = UAvTime::ToMedia(stream.start_time, stream.time_base, demuxer.StartTime()).value_or(0);
  return std::max<REFERENCE_TIME>(start, 0);
}

// The track's length from its start; none when its figure does not fit the media time line
// (FFmpeg's rescale answers INT64_MIN when it overflows), or its end does not: such a track is
// damaged.
std::optional<REFERENCE_TIME> TrackDuration(const AVStream& stream, const CAvDemuxer& demuxer, REFERENCE_TIME start) {
  if (stream.duration <= 0 || stream.duration == AV_NOPTS_VALUE)
    return std::max<REFERENCE_TIME>(demuxer.Duration() - start, 0);
  const int64_t duration = av_rescale_q(stream.duration, stream.time_base, UAvTime::kReferenceBase);
  if (duration < 0 || duration > std::numeric_limits<REFERENCE_TIME>::max() - start) return std::nullopt;
  return duration;
}

// The frames of a video track: the count the file gives, else its duration at its rate; none
// when that does not fit a LONG.
std::optional<LONG> FrameCount(const AVStream& stream, REFERENCE_TIME duration) {
  int64_t count = stream.nb_frames;
  if (count <= 0 && stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0)
    count = av_rescale_q(duration, UAvTime::kReferenceBase, av_inv_q(stream.avg_frame_rate));
  if (count < 0 || count > std::numeric_limits<LONG>::max()) return std::nullopt;
  return static_cast<LONG>(count);
}

bool IsVideoTrack(const AVStream& stream) {
  const AVCodecParameters& codec = *stream.codecpar;
  return codec.codec_type == AVMEDIA_TYPE_VIDEO && codec.height > 0 &&
         UPixelLayouts::IsPictureSize(codec.width, codec.height) && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

bool IsSoundTrack(const AVCodecParameters& codec) {
  return codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.sample_rate > 0 &&
         codec.sample_rate <= UAvMediaTypes::kMaxSampleRate && codec.ch_layout.nb_channels > 0 &&
         codec.ch_layout.nb_channels <= 0xFFFF;
}

// A movie shows its pictures at the track's display size: pixels that are not square (the
// sample aspect a QuickTime or MP4 track header gives) are widened or narrowed to it. Other
// files keep their pixels' size.
LONG DisplayWidth(const AVStream& stream, bool movie) {
  const AVRational aspect = stream.sample_aspect_ratio;
  const int width = stream.codecpar->width;
  if (!movie || aspect.num <= 0 || aspect.den <= 0) return width;
  const int64_t shown = av_rescale(width, aspect.num, aspect.den);
  return shown > 0 && shown <= 4 * int64_t{width} ? static_cast<LONG>(shown) : width;
}

}  // namespace

bool CQtMovieFile::Open(const std::string& path) {
  mTracks.clear();
  if (!MoviesEntered()) return false;
  CAvFileSource file(path);
  if (!file.IsOpen()) return false;
  CAvDemuxer demuxer(file);
  if (demuxer.Open(kFamily) != 0) return false;
  for (int i = 0; i < demuxer.StreamCount(); ++i) {
    const AVStream& stream = *demuxer.Stream(i);
    const AVCodecParameters& codec = *stream.codecpar;
    const REFERENCE_TIME start = TrackStart(stream, demuxer);
    const std::optional<REFERENCE_TIME> duration = TrackDuration(stream, demuxer, start);
    if (!duration) continue;
    SQtTrackInfo track;
    track.stream = i;
    track.start = start;
    track.duration = *duration;
    if (IsVideoTrack(stream)) {
      const std::optional<LONG> frames = FrameCount(stream, track.duration);
      if (!frames) continue;
      track.handlerType = kQtVideoTrack;
      track.width = DisplayWidth(stream, demuxer.FormatName().rfind("mov", 0) == 0);
      track.height = codec.height;
      track.sampleCount = *frames;
    } else if (IsSoundTrack(codec)) {
      track.handlerType = kQtSoundTrack;
      track.sampleRate = static_cast<DWORD>(codec.sample_rate);
      track.channels = static_cast<WORD>(codec.ch_layout.nb_channels);
      track.bitsPerSample = PcmBits(codec);
    } else {
      continue;
    }
    mTracks.push_back(track);
  }
  return !mTracks.empty();
}
