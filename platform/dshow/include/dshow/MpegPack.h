#pragma once
// The MPEG system stream a pack header belongs to: after its start code 00 00 01 BA, MPEG-2 marks
// the pack with '01' in the top bits of the next byte, MPEG-1 with '0010'. The file source's
// subtype and the MPEG-1 splitter's refusal of program streams read it the same way.
#include <cstddef>
#include <string_view>

enum class EMpegPack { kNone, kMpeg1, kMpeg2 };

class UMpegPack {
 public:
  // The pack header at `at` in `bytes`; kNone when there is none there.
  static constexpr EMpegPack At(std::string_view bytes, std::size_t at) {
    if (bytes.size() < at + 5 || bytes.substr(at, 4) != std::string_view("\0\0\1\xBA", 4)) return EMpegPack::kNone;
    const auto marker = static_cast<unsigned char>(bytes[at + 4]);
    if ((marker & 0xC0) == 0x40) return EMpegPack::kMpeg2;
    if ((marker & 0xF0) == 0x20) return EMpegPack::kMpeg1;
    return EMpegPack::kNone;
  }
  // The first pack header in `bytes`; kNone when there is none.
  static constexpr EMpegPack First(std::string_view bytes) {
    for (std::size_t at = bytes.find(std::string_view("\0\0\1\xBA", 4)); at != std::string_view::npos;
         at = bytes.find(std::string_view("\0\0\1\xBA", 4), at + 1))
      if (const EMpegPack pack = At(bytes, at); pack != EMpegPack::kNone) return pack;
    return EMpegPack::kNone;
  }
};
