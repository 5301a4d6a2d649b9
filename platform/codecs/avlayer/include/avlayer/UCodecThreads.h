#pragma once
// How many threads FFmpeg's video codecs get, by picture size. Measured on this program's
// conversions (docs/codecs.md): each encoder slice thread costs a wake-up and a barrier per
// frame, which pictures up to 1280 x 720 do not repay; each decoder frame thread holds pictures
// and a context of its own (about 4 MB at 1280 x 720) and the conversion is no faster for more.
class UCodecThreads {
 public:
  UCodecThreads() = delete;

  // Threads of a video encoder for pictures of this size (1: none of its own).
  static int Encoder(int width, int height);
  // Frame threads of a video decoder for pictures of this size.
  static int Decoder(int width, int height);
};
