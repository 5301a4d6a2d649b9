#pragma once
// The bytes a demuxer reads, by offset: a splitter's input pin, or a file in the tests.
#include <cstdint>

class IAvByteSource {
 public:
  virtual ~IAvByteSource() = default;
  // Reads up to `size` bytes at `offset`: the count read (0 at the end), or a negative AVERROR.
  virtual int ReadAt(int64_t offset, uint8_t* buffer, int size) = 0;
  // The total length, or -1 when it is not known (the bytes are then read in order only).
  virtual int64_t Length() = 0;
};
