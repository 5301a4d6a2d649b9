#pragma once
// How many threads FFmpeg's video codecs get, by picture size. Measured on this program's
// conversions (docs/codecs.md): each encoder slice thread costs a wake-up and a barrier per
// frame, which pictures below 640 x 480 do not repay and three threads do from there on, where
// the encoder is a conversion's slowest stage (a fourth cost more than it gave). Decoder frame threads take the frames in
// turn: their count shares no factor with the usual key frame intervals, so key frames are spread
// over them; each holds pictures and a context of its own (about 4 MB at 1280 x 720).
class UCodecThreads {
 public:
  UCodecThreads() = delete;

  // Threads of a video encoder for pictures of this size (1: none of its own): one below 640 x 480,
  // three up to 3 x 1280 x 720 pixels, one per 1280 x 720 pixels beyond, at most the cores.
  static int Encoder(int width, int height);
  // Encoders of one thread each that take groups of `group` pictures of this size in turn, where
  // the encoder allows it (1: one encoder, with the threads above): where the size repays threads,
  // three (at most the cores), or two, as long as the pictures they hold (a group each, waiting)
  // stay within 48 MiB.
  static int TurnEncoders(int width, int height, int group);
  // Decoders of one thread each that take groups of pictures of this size (key frame to key frame,
  // at most `group` long) in turn, where each group decodes alone (1: one decoder with frame
  // threads): at most six, two before an encoder (which sets the pace), at most the cores, and as
  // many as keep the pictures the later ones decode ahead (a group each) within 96 MiB, 48 MiB
  // before an encoder; none for pictures larger than 1280 x 720.
  static int TurnDecoders(int width, int height, int group, bool beforeEncoder);
  // Frame threads of a video decoder for pictures of this size: one per 320 x 180 pixels, never a
  // multiple of 2, 3 or 5, at least 7 and beyond that at most the cores and at most 16.
  static int Decoder(int width, int height);
  // Frame threads of a video decoder whose pictures go on to an encoder, which sets the pace: the
  // decoder waits for it, and threads beyond the fewest (7) only cost CPU time and memory.
  static int DecoderBeforeEncoder(int width, int height);
};
