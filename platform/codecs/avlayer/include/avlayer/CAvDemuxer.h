#pragma once
// A libavformat demuxer over an IAvByteSource through a custom I/O context: it probes the bytes
// (never a file name), refuses containers outside the family it is asked for, reads packets and
// seeks. Times are given on the media time line: 100-ns units from 0 at the container's start.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "avlayer/IAvByteSource.h"
#include "avlayer/TAvPtr.h"
#include "dshow/MpegPack.h"
#include "dshow/Types.h"

class CAvDemuxer {
 public:
  explicit CAvDemuxer(IAvByteSource& source);
  ~CAvDemuxer();
  CAvDemuxer(const CAvDemuxer&) = delete;
  CAvDemuxer& operator=(const CAvDemuxer&) = delete;

  // Probes the bytes and reads the streams' parameters. `families` lists FFmpeg demuxer names
  // separated by commas; input that probes as any other container, or too weakly as any, is
  // refused with AVERROR_INVALIDDATA. 0 on success.
  int Open(const char* families);
  // The probed demuxer's names ("avi", "mov,mp4,m4a,..."), empty before Open.
  std::string FormatName() const;
  // The MPEG system of the first pack header in the first bytes; kNone when there is none.
  EMpegPack FirstPack() const;
  int StreamCount() const;
  AVStream* Stream(int index) const;

  // The next packet (times in its stream's time base); AVERROR_EOF at the end, the read's error
  // when the bytes could not be read (a file that is shorter than its length at the start).
  int ReadPacket(AVPacket* packet);
  // The container's start in 100-ns units, one for every stream; 0 when it has none or one
  // beyond the media time line.
  REFERENCE_TIME StartTime() const;
  // 0 when the container does not know it (or gives one beyond the media time line).
  REFERENCE_TIME Duration() const;
  // A packet's start on the media time line: its presentation time, else its decoding time
  // (AVI keeps decoding times only). None without either, and none in a stream whose packets
  // so far showed presentation times other than their decoding times: there a decoding time is
  // not when the picture is shown (MPEG program streams leave out the presentation time of
  // small pictures).
  std::optional<REFERENCE_TIME> PacketStart(const AVPacket& packet) const;
  // A packet's duration in 100-ns units, 0 when not known.
  REFERENCE_TIME PacketDuration(const AVPacket& packet) const;
  // Moves to the key frame at or before `target` (media time); falls back to any frame, then
  // to the first byte. The start (0 or before) of a container without an index is its first
  // byte.
  int Seek(REFERENCE_TIME target);
  bool Seekable() const;

  // Makes a pending read and every later one fail at once (a flush or stop must not wait for
  // I/O), until Resume. Any thread.
  void Abort();
  void Resume();

 private:
  static int ReadCallback(void* opaque, uint8_t* buffer, int size);
  static int64_t SeekCallback(void* opaque, int64_t offset, int whence);
  static int InterruptCallback(void* opaque);
  bool InFamily(const char* formatName, const char* families) const;

  IAvByteSource& mSource;
  AVIOContext* mIo = nullptr;
  AVFormatContext* mFormat = nullptr;
  int64_t mPosition = 0;  // of the next read, streaming thread only
  int mReadError = 0;     // the first failed read since Open or Resume, streaming thread only
  std::atomic<bool> mAborted{false};
  std::vector<bool> mReorders;  // by stream: a packet was read whose presentation and decoding times differ
};
