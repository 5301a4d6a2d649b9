#include "avlayer/UMpeg4Vops.h"

#include <cstring>

namespace {

constexpr uint8_t kVop = 0xB6;
// A group-of-VOPs header: 18 bits of time code, then closed_gov.
constexpr uint8_t kGroupOfVops = 0xB3;
constexpr uint8_t kClosedGroupBit = 0x20;  // of its third byte
// Video object layer start codes are 0x20 to 0x2F.
constexpr uint8_t kFirstVol = 0x20, kLastVol = 0x2F;
// vop_coding_type, the two bits after the start code.
constexpr uint8_t kIntra = 0, kBidirectional = 2;

}  // namespace

SVopScan UMpeg4Vops::Scan(const uint8_t* data, size_t size) {
  SVopScan scan;
  if (!data || size < 4) return scan;
  const uint8_t* const end = data + size;
  bool layer = false;
  // `at` looks for the 0x01 of a start code 00 00 01 xx, with its code byte before the end.
  for (const uint8_t* at = data + 2; at + 1 < end;) {
    at = static_cast<const uint8_t*>(std::memchr(at, 1, static_cast<size_t>(end - at - 1)));
    if (!at) break;
    if (at[-1] != 0 || at[-2] != 0) {
      ++at;
      continue;
    }
    const uint8_t code = at[1];
    if (code >= kFirstVol && code <= kLastVol) layer = true;
    if (code == kGroupOfVops && scan.vops == 0 && at + 4 < end) scan.closedGroup = (at[4] & kClosedGroupBit) != 0;
    if (code == kVop) {
      // A start code cut short has no type: it proves nothing either way.
      if (at + 2 >= end) break;
      const uint8_t type = at[2] >> 6;
      if (scan.vops++ == 0) {
        scan.intra = type == kIntra;
        if (layer) scan.headerBytes = static_cast<size_t>(at - 2 - data);
      }
      if (type == kBidirectional) scan.bidirectional = true;
    }
    at += 2;
  }
  return scan;
}
