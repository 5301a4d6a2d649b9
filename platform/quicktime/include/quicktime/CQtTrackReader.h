#pragma once
// One track of a movie file, read through a demuxer and a decoder of its own, so that the
// tracks of one movie are read on different threads without sharing anything. Times are on the
// movie's time line: 100-ns units from the start of the file. One thread at a time.
#include <memory>
#include <string>

#include "avlayer/CAvDecoder.h"
#include "avlayer/CAvDemuxer.h"
#include "avlayer/CAvFileSource.h"

class CQtTrackReader {
 public:
  CQtTrackReader();
  ~CQtTrackReader();
  CQtTrackReader(const CQtTrackReader&) = delete;
  CQtTrackReader& operator=(const CQtTrackReader&) = delete;

  // Opens the file again for the track `stream` and its decoder; false when either cannot be,
  // when the file is no longer of the movie family, or while the movie toolbox is not entered.
  bool Open(const std::string& path, int stream);
  bool IsOpen() const { return mDecoder.IsOpen(); }
  void Close();
  // The next frames start with the one that shows at `time` (or the first after it).
  bool Seek(REFERENCE_TIME time);
  // The next decoded frame in presentation order and its times; false at the end of the track
  // or on an error that ends it.
  bool NextFrame(AVFrame* frame, REFERENCE_TIME* start, REFERENCE_TIME* stop);

 private:
  // Gives the decoder the next packet of the track (the end of the file starts its draining);
  // false on an error that ends the track.
  bool Feed();

  std::unique_ptr<CAvFileSource> mFile;
  std::unique_ptr<CAvDemuxer> mDemuxer;
  CAvDecoder mDecoder;
  TAvPtr<AVPacket> mPacket;
  static constexpr REFERENCE_TIME kNoSkip = INT64_MIN;
  // Of a picture when the track tells no rate: 25 a second.
  static constexpr REFERENCE_TIME kDefaultFrameTime = 400000;

  int mStream = -1;
  REFERENCE_TIME mSkipBefore = kNoSkip;  // frames that end by then are dropped
  REFERENCE_TIME mFrameTime = kDefaultFrameTime;
  REFERENCE_TIME mLastStop = 0;
  bool mDraining = false;
  bool mHeld = false;  // mPacket waits for the decoder to take it
};
