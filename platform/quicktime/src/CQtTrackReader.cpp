#include "quicktime/CQtTrackReader.h"

#include "avlayer/UAvTime.h"
#include "quicktime/CQtMovieFile.h"
#include "quicktime/QtMovies.h"

CQtTrackReader::CQtTrackReader() : mPacket(av_packet_alloc()) {}

CQtTrackReader::~CQtTrackReader() = default;

void CQtTrackReader::Close() {
  mDecoder.Close();
  mDemuxer.reset();
  mFile.reset();
}

bool CQtTrackReader::Open(const std::string& path, int stream) {
  Close();
  if (!MoviesEntered()) return false;
  mFile = std::make_unique<CAvFileSource>(path);
  if (!mFile->IsOpen() || !mPacket) return false;
  mDemuxer = std::make_unique<CAvDemuxer>(*mFile);
  AVStream* track = mDemuxer->Open(CQtMovieFile::kFamily) == 0 ? mDemuxer->Stream(stream) : nullptr;
  if (!track || mDecoder.Open(*track->codecpar) != 0) return false;
  mStream = stream;
  mFrameTime = UAvTime::FrameTime(track->avg_frame_rate);
  if (mFrameTime <= 0) mFrameTime = kDefaultFrameTime;
  mLastStop = 0;
  mDraining = false;
  mHeld = false;
  return true;
}

bool CQtTrackReader::Seek(REFERENCE_TIME time) {
  if (!IsOpen()) return false;
  mDecoder.Flush();
  mLastStop = time;
  mDraining = false;
  mHeld = false;
  mSkipBefore = time;
  return mDemuxer->Seek(time) >= 0;
}

bool CQtTrackReader::Feed() {
  while (!mHeld) {
    av_packet_unref(mPacket.get());
    if (mDemuxer->ReadPacket(mPacket.get()) < 0) {
      mDecoder.Send(nullptr, 0);  // the end: the decoder gives what it holds
      mDraining = true;
      return true;
    }
    if (mPacket->stream_index != mStream) continue;
    mHeld = true;
  }
  // The decoder puts the packets' times in presentation order on its frames.
  const int sent = mDecoder.Send(mPacket->data, mPacket->size, mDemuxer->PacketStart(*mPacket));
  // A full decoder takes the packet again once a frame is out.
  if (sent == AVERROR(EAGAIN)) return true;
  mHeld = false;
  // Corrupt data loses the packet only.
  return sent == 0 || sent == AVERROR_INVALIDDATA;
}

bool CQtTrackReader::NextFrame(AVFrame* frame, REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  if (!IsOpen()) return false;
  for (;;) {
    const int received = mDecoder.Receive(frame);
    if (received == 0) {
      // A frame without a time follows the one before; a picture lasts one frame time, sound as
      // long as its samples.
      *start = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : mLastStop;
      *stop = *start + (frame->nb_samples > 0 && frame->sample_rate > 0
                            ? av_rescale(frame->nb_samples, 10000000, frame->sample_rate)
                            : mFrameTime);
      mLastStop = *stop;
      // A seek lands on the key frame before the target: the frames ended by then are not shown.
      if (*stop <= mSkipBefore) continue;
      mSkipBefore = kNoSkip;
      return true;
    }
    if (received != AVERROR(EAGAIN) || mDraining || !Feed()) return false;
  }
}
