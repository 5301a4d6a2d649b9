#pragma once
// What an MPEG-4 part 2 packet holds, read from its start codes alone: its video object planes
// (VOPs, one per picture; a packed stream puts two in a packet) with their coding types, and the
// stream headers (VOL, user data) that lead the first of them. Enough to tell where a group of
// pictures that decodes alone may begin: at a packet whose first VOP is intra coded, in a stream
// without B-VOPs, which are the only pictures that refer to the group before, or after a closed
// group-of-VOPs header, whose B-VOPs do not.
#include <cstddef>
#include <cstdint>

struct SVopScan {
  int vops = 0;                // VOP start codes
  bool intra = false;          // the first VOP is intra coded (a key frame)
  bool bidirectional = false;  // a B-VOP among them
  bool closedGroup = false;    // a closed group-of-VOPs header leads the first
  size_t headerBytes = 0;      // bytes before the first VOP, when a video object layer leads it
};

class UMpeg4Vops {
 public:
  UMpeg4Vops() = delete;

  static SVopScan Scan(const uint8_t* data, size_t size);
};
