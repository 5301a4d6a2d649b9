#pragma once
// The tables the codec probes judge by: the frame sizes of the fixed-size test, and the bitrates
// the MP3 compressor may keep when it offers formats without a byte rate.
#include "mediaruntime/CAudioCompressor.h"
#include "win32/Types.h"

class UCodecProbeTables {
 public:
  // The ten sizes of the fixed-size test, in the order of their bits (16 for 352 x 240 up to
  // 8192 for 720 x 576).
  static constexpr int kFixedSizeCount = 10;
  static void GetFixedSize(int index, LONG& width, LONG& height);
  // The bit of a fixed size; 0 for any other size.
  static ULONG FixedSizeBit(LONG width, LONG height);

  // Whether the MP3 compressor may keep the bitrate at the sample rate and channel count; false
  // for every rate or channel count the table does not list.
  static bool IsMp3BitrateAccepted(ULONG rate, USHORT channels, ULONG bitrate);
  // Removes and deletes, last to first, every setting the MP3 table does not accept.
  static void KeepMp3TableSettings(CAudioCompressor& compressor);
};
