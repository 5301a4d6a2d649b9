#pragma once
// How many threads FFmpeg's video encoders get, by picture size. Measured on this program's
// conversions (docs/codecs.md): each slice thread costs a wake-up and a barrier per frame, which
// pictures up to 1280 x 720 do not repay.
class UCodecThreads {
 public:
  UCodecThreads() = delete;

  // Threads of a video encoder for pictures of this size (1: none of its own).
  static int Encoder(int width, int height);
};
