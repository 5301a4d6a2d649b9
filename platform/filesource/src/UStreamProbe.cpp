#include "UStreamProbe.h"

#include <array>

#include "dshow/MediaTypes.h"
#include "dshow/MpegPack.h"

namespace {

constexpr std::size_t kTransportPacket = 188;
// A transport stream is taken on this many packets in a row, each starting with the sync byte.
constexpr std::size_t kTransportPackets = 5;

bool HasAt(std::string_view head, std::size_t at, std::string_view bytes) {
  return head.size() >= at + bytes.size() && head.substr(at, bytes.size()) == bytes;
}

// RIFF files name their form in bytes 8 to 11.
GUID RiffSubtype(std::string_view head) {
  if (!HasAt(head, 0, "RIFF") && !HasAt(head, 0, "RF64")) return GUID_NULL;
  if (HasAt(head, 8, "AVI ")) return MEDIASUBTYPE_Avi;
  if (HasAt(head, 8, "WAVE")) return MEDIASUBTYPE_WAVE;
  if (HasAt(head, 8, "CDXA")) return MEDIASUBTYPE_MPEG1VideoCD;
  return GUID_NULL;
}

// Packets of `size` bytes with the sync byte at `offset` in each (192-byte packets carry a
// 4-byte time code first).
bool IsTransport(std::string_view head, std::size_t size, std::size_t offset) {
  if (head.size() < offset + size * (kTransportPackets - 1) + 1) return false;
  for (std::size_t packet = 0; packet < kTransportPackets; ++packet)
    if (head[offset + packet * size] != 0x47) return false;
  return true;
}

// A file that starts with an MPEG pack header.
GUID ProgramSubtype(std::string_view head) {
  switch (UMpegPack::At(head, 0)) {
    case EMpegPack::kMpeg2: return MEDIASUBTYPE_MPEG2_PROGRAM;
    case EMpegPack::kMpeg1: return MEDIASUBTYPE_MPEG1System;
    default: return GUID_NULL;
  }
}

// An MPEG audio frame header: eleven sync bits, a layer that is not '00', a bitrate index that is
// not '1111' and a sample rate index that is not '11'; or an ID3v2 tag before it.
bool IsMpegAudio(std::string_view head) {
  if (HasAt(head, 0, "ID3")) return true;
  if (head.size() < 4) return false;
  const auto b1 = static_cast<unsigned char>(head[1]);
  const auto b2 = static_cast<unsigned char>(head[2]);
  return static_cast<unsigned char>(head[0]) == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x06) != 0 &&
         (b2 & 0xF0) != 0xF0 && (b2 & 0x0C) != 0x0C;
}

// QuickTime and MP4 files start with an atom whose type is one of these.
bool IsQuickTime(std::string_view head) {
  constexpr std::array<std::string_view, 6> kAtoms = {"ftyp", "moov", "mdat", "free", "wide", "skip"};
  for (const std::string_view atom : kAtoms)
    if (HasAt(head, 4, atom)) return true;
  return false;
}

constexpr char kAsfHeader[] = "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C";

}  // namespace

GUID UStreamProbe::Subtype(std::string_view head) {
  if (const GUID riff = RiffSubtype(head); riff != GUID_NULL) return riff;
  if (HasAt(head, 0, "FORM") && (HasAt(head, 8, "AIFF") || HasAt(head, 8, "AIFC"))) return MEDIASUBTYPE_AIFF;
  if (HasAt(head, 0, ".snd")) return MEDIASUBTYPE_AU;
  if (HasAt(head, 0, std::string_view(kAsfHeader, sizeof kAsfHeader - 1))) return MEDIASUBTYPE_Asf;
  if (const GUID program = ProgramSubtype(head); program != GUID_NULL) return program;
  if (IsTransport(head, kTransportPacket, 0) || IsTransport(head, kTransportPacket + 4, 4))
    return MEDIASUBTYPE_MPEG2_TRANSPORT;
  if (HasAt(head, 0, std::string_view("\0\0\1\xB3", 4))) return MEDIASUBTYPE_MPEG1Video;
  if (IsQuickTime(head)) return MEDIASUBTYPE_QTMovie;
  if (IsMpegAudio(head)) return MEDIASUBTYPE_MPEG1Audio;
  return GUID_NULL;
}
