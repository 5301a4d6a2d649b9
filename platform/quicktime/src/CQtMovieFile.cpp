#include "quicktime/CQtMovieFile.h"

#include <algorithm>

#include "avlayer/CAvDemuxer.h"
#include "avlayer/CAvFileSource.h"
#include "avlayer/UAvTime.h"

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

REFERENCE_TIME TrackDuration(const AVStream& stream, const CAvDemuxer& demuxer, REFERENCE_TIME start) {
  if (stream.duration > 0 && stream.duration != AV_NOPTS_VALUE)
    return av_rescale_q(stream.duration, stream.time_base, UAvTime::kReferenceBase);
  return std::max<REFERENCE_TIME>(demuxer.Duration() - start, 0);
}

}  // namespace

bool CQtMovieFile::Open(const std::string& path) {
  mTracks.clear();
  CAvFileSource file(path);
  if (!file.IsOpen()) return false;
  CAvDemuxer demuxer(file);
  if (demuxer.Open(kFamily) != 0) return false;
  for (int i = 0; i < demuxer.StreamCount(); ++i) {
    const AVStream& stream = *demuxer.Stream(i);
    const AVCodecParameters& codec = *stream.codecpar;
    SQtTrackInfo track;
    track.stream = i;
    track.start = TrackStart(stream, demuxer);
    track.duration = TrackDuration(stream, demuxer, track.start);
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO && codec.width > 0 && codec.height > 0 &&
        !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      track.handlerType = kQtVideoTrack;
      track.width = codec.width;
      track.height = codec.height;
      track.sampleCount = static_cast<LONG>(stream.nb_frames);
      if (track.sampleCount <= 0 && stream.avg_frame_rate.num > 0)
        track.sampleCount = static_cast<LONG>(av_rescale_q(track.duration, UAvTime::kReferenceBase,
                                                           av_inv_q(stream.avg_frame_rate)));
    } else if (codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0) {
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
