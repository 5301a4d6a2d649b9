#pragma once
// What a profile holds, as plain values: the one model behind the profile objects, the profile
// text and the system profile tables. Texts are UTF-8.
#include <string>
#include <vector>

#include "win32/FourCC.h"
#include "wmformat/WmFormat.h"

struct SWmVideoFormat {
  LONG width = 320;
  LONG height = 240;
  REFERENCE_TIME timePerFrame = kUnitsPerSecond / 25;
  // Four-character code of the video codec; the subtype is made from it.
  DWORD fourCC = FourCC("WMV2");
  WORD bitCount = 24;
  DWORD quality = 75;
  LONGLONG maxKeyFrameSpacing = 8 * kUnitsPerSecond;
  bool operator==(const SWmVideoFormat&) const = default;
};

struct SWmAudioFormat {
  WORD formatTag = 0x0161;
  WORD channels = 2;
  DWORD samplesPerSec = 44100;
  DWORD avgBytesPerSec = 8000;
  WORD blockAlign = 371;
  WORD bitsPerSample = 16;
  // Codec data after the wave format record.
  std::vector<BYTE> codecData;
  bool operator==(const SWmAudioFormat&) const = default;
};

struct SWmStream {
  GUID majorType = MEDIATYPE_Video;
  WORD number = 0;
  std::string name;
  std::string connection;
  DWORD bitrate = 0;
  DWORD bufferWindow = 5000;
  // Only the format of the stream's major type is used.
  SWmVideoFormat video;
  SWmAudioFormat audio;
  bool IsVideo() const { return majorType == MEDIATYPE_Video; }
  bool operator==(const SWmStream&) const = default;
};

struct SWmProfileData {
  WMT_VERSION version = WMT_VER_8_0;
  std::string name;
  std::string description;
  std::vector<SWmStream> streams;
  bool operator==(const SWmProfileData&) const = default;
};

// Stream numbers a profile may use.
inline constexpr WORD kWmFirstStreamNumber = 1;
inline constexpr WORD kWmLastStreamNumber = 63;

// True when the format of the stream's major type is one an encoder can be set up with (sizes,
// rates, channels, block sizes in range); SetMediaType refuses what fails this.
bool IsUsableFormat(const SWmStream& stream);
// A usable format with a stream number in range, a bitrate and a buffer window: what a profile
// holds, and what the profile text refuses to load otherwise.
bool IsUsableStream(const SWmStream& stream);
