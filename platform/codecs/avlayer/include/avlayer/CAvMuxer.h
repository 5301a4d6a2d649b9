#pragma once
// Writes encoded streams with a libavformat muxer, into a new file or through a sink of
// positioned writes. A file is opened by path with our own descriptor (no protocol or URL is
// ever read from the name); a write that fails (a full disk, a broken device) fails every later
// call, and a file that is not finished, or that lost its name while it was written, is removed
// when it is a regular file of ours, so a short file is never left looking complete. A device or
// a FIFO is written in place and never removed.
#include <functional>
#include <string>

#include "avlayer/TAvPtr.h"
#include "win32/OutputFile.h"

class CAvMuxer {
 public:
  CAvMuxer() = default;
  // Abandons a file that was not finished.
  ~CAvMuxer();
  CAvMuxer(const CAvMuxer&) = delete;
  CAvMuxer& operator=(const CAvMuxer&) = delete;

  // Writes `size` bytes at `offset`: 0 or an AVERROR.
  using Sink = std::function<int(int64_t offset, const uint8_t* data, int size)>;

  // Opens `path` as COutputFile does for the muxer named `format` ("asf", "wav" ...); 0 or an
  // AVERROR (the file's errno for a folder that cannot be written).
  int Create(const char* format, const std::string& path);
  // The muxer's bytes go to `sink` instead (the output pin of a multiplexer filter).
  int Create(const char* format, Sink sink);
  // Whether the container keeps codec headers apart (encoders then open with a global header).
  bool WantsGlobalHeader() const;
  // A stream with the encoder's parameters: its index, or an AVERROR.
  int AddStream(const AVCodecContext& encoder);
  // A stream of already encoded packets with these parameters, times in `base`.
  int AddStream(const AVCodecParameters& parameters, AVRational base);
  // Whether the container of the muxer named `format` can hold the codec.
  static bool CanHold(const char* format, AVCodecID codec);
  // Writes the header, once every stream is added.
  int Start();
  // One packet of stream `index`, its times in `base`; interleaved with the other streams.
  int Write(AVPacket* packet, int index, AVRational base);
  // Writes the trailer and closes the file; on failure (a file without a name left fails with
  // ENOENT) the file is removed.
  int Finish();
  // Closes and removes an unfinished file.
  void Abandon();
  bool IsOpen() const { return mFormat != nullptr; }

 private:
  int Open(const char* format);
  static int WriteBytes(void* opaque, uint8_t* data, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);
  int Failed(int error);
  void Close();

  AVFormatContext* mFormat = nullptr;
  AVIOContext* mIo = nullptr;
  COutputFile mFile;
  Sink mSink;
  int64_t mPosition = 0;
  int64_t mSize = 0;
  int mError = 0;  // the first failure; every later call returns it
};
