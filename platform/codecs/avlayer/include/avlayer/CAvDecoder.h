#pragma once
// A libavcodec decoder over codec parameters, using FFmpeg's frame threads where the codec has
// them. One thread at a time.
//
// A video decoder can decode straight into blocks laid out as a sample of a 4:2:0 layout holds
// a picture (DecodeInto), so that the frame can be handed on as the sample without a copy.
// FFmpeg asks for planes of the height rounded up to 32 lines, which a sample's packed planes do
// not have; only codecs that write whole macroblocks of 16 lines and nothing else, at heights of
// whole macroblocks, are decoded so (CanDecodeInto). Frame threads ask for buffers from their
// own threads: the blocks' settings are guarded by a lock of their own.
#include <memory>
#include <mutex>
#include <optional>

#include "avlayer/TAvPtr.h"
#include "avlayer/UPixelLayouts.h"

class CAvDecoder {
 public:
  CAvDecoder() = default;
  CAvDecoder(const CAvDecoder&) = delete;
  CAvDecoder& operator=(const CAvDecoder&) = delete;

  // Opens the codec of `parameters`, a video decoder with the frame threads its picture size
  // repays (UCodecThreads::Decoder); 0 or an AVERROR (AVERROR_DECODER_NOT_FOUND when FFmpeg has no
  // decoder for it).
  int Open(const AVCodecParameters& parameters);
  // Opens the codec that `model` decodes, with `threads` frame threads, decoding into blocks as
  // `model` does (DecodeInto); 0 or an AVERROR.
  int OpenAs(const CAvDecoder& model, int threads);
  bool IsOpen() const { return mContext != nullptr; }
  // The open video decoder opened again with `threads` frame threads, unless it has them, keeping
  // what DecodeInto set. Not while decoding; 0 or an AVERROR (the decoder then stays as it was).
  int SetFrameThreads(int threads);
  int FrameThreads() const { return mContext ? mFrameThreads : 0; }
  void Close();
  // Feeds one packet with its time in 100-ns units (the frames' pts come from it);
  // AVERROR_INVALIDDATA for corrupt data (the packet is lost, the decoder goes on). A size of 0
  // starts draining.
  int Send(const uint8_t* data, int size, std::optional<int64_t> time = std::nullopt);
  // The next frame: 0, AVERROR(EAGAIN) when it needs more input, AVERROR_EOF once drained.
  int Receive(AVFrame* frame);
  // Drops held frames and forgets the stream's history (a seek or flush).
  void Flush();
  AVCodecContext* Context() const { return mContext.get(); }

  // Whether the open decoder's pictures can be decoded into blocks of `layout` at this size: a
  // 4:2:0 layout, the decoder's own size in whole macroblocks, lines on FFmpeg's alignment, and
  // a codec of the MPEG-4 part 2 family (which writes whole 16-line macroblocks only).
  bool CanDecodeInto(const SPixelLayout& layout, LONG width, LONG height) const;
  // From now on pictures of that size and of 4:2:0 are decoded into such blocks (null layout:
  // into FFmpeg's own buffers). Not while decoding.
  void DecodeInto(const SPixelLayout* layout, LONG width, LONG height);
  // Whether `frame` is one picture of `layout` at this size in one block, laid out as a sample's
  // buffer holds it from its first plane on.
  static bool IsLaidOutAs(const AVFrame& frame, const SPixelLayout& layout, LONG width, LONG height);

 private:
  struct SBlocks {
    const SPixelLayout* layout;
    LONG width;
    LONG height;
    TAvPtr<AVBufferPool> pool;
  };

  // Takes the parameters to open a context of; 0 or AVERROR(ENOMEM).
  int TakeParameters(const AVCodecParameters& parameters);
  // A pool of blocks for pictures of `layout` at this size; null when out of memory.
  static std::unique_ptr<SBlocks> NewBlocks(const SPixelLayout* layout, LONG width, LONG height);
  // FFmpeg's get_buffer2: a block for a picture of the blocks' kind, else FFmpeg's own buffers.
  static int GetBuffer(AVCodecContext* context, AVFrame* frame, int flags);
  // A context of mParameters' codec with `threads` frame threads, opened.
  int OpenContext(int threads, TAvPtr<AVCodecContext>* context) const;
  // The context asks GetBuffer for its pictures when there are blocks; caller holds mBlocksLock.
  void UseBlocks();

  TAvPtr<AVCodecParameters> mParameters;
  TAvPtr<AVCodecContext> mContext;
  int mFrameThreads = 0;
  TAvPtr<AVPacket> mPacket;
  mutable std::mutex mBlocksLock;
  std::unique_ptr<SBlocks> mBlocks;  // mBlocksLock
};
