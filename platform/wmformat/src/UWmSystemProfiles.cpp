/*
 * Builds the built-in profile lists from two kinds of table: codecs per format version, and
 * bitrates and picture sizes per use. Each version is combined with each common use, and from
 * version 8 on also with the larger pictures. A profile gets its streams first, because its name
 * is computed from their summed bitrates. The lists of all versions are made together on the first
 * call to Profiles and stay constant afterwards, so callers share references to them.
 */
#include "UWmSystemProfiles.h"

#include <array>

#include "win32/FourCC.h"

namespace {

constexpr WORD kWmaVersion1 = 0x0160;
constexpr WORD kWmaVersion2 = 0x0161;

// The codecs a version's profiles name.
struct SVersionCodecs {
  WMT_VERSION version;
  int number;
  DWORD videoFourCC;
  WORD audioTag;
};

// The position in this table is also the index of the version's finished list in Profiles.
constexpr std::array<SVersionCodecs, 4> kVersions = {{
    {WMT_VER_4_0, 4, FourCC("WMV1"), kWmaVersion1},
    {WMT_VER_7_0, 7, FourCC("WMV1"), kWmaVersion2},
    {WMT_VER_8_0, 8, FourCC("WMV2"), kWmaVersion2},
    {WMT_VER_9_0, 9, FourCC("WMV3"), kWmaVersion2},
}};

struct SAudioRow {
  DWORD bitrate;  // 0: no audio stream
  DWORD samplesPerSec;
  WORD channels;
};

struct SVideoRow {
  DWORD bitrate;  // 0: no video stream
  LONG width;
  LONG height;
  REFERENCE_TIME timePerFrame;
};

// A row leaves a stream out by giving {} for it: the bitrate is then 0, and Profile tests just
// that field.
struct SProfileRow {
  const char* use;
  SAudioRow audio;
  SVideoRow video;
};

constexpr REFERENCE_TIME k15 = kUnitsPerSecond / 15;
constexpr REFERENCE_TIME k25 = kUnitsPerSecond / 25;
// A frame at 30000/1001 per second lasts 333,666.67 units of 100 ns, rounded up here; the
// divisions above drop their remainder instead.
constexpr REFERENCE_TIME k2997 = 333667;

// Every version offers the same uses; the newer versions add the larger pictures. Audio starts at
// 24 Kbps, the least the audio encoders write.
constexpr SProfileRow kCommonRows[] = {
    {"Audio for dial-up modems", {24000, 22050, 1}, {}},
    {"Audio for broadband, FM radio quality", {64000, 44100, 2}, {}},
    {"Audio for broadband, CD quality", {128000, 44100, 2}, {}},
    {"Video only for dial-up modems, 160x120", {}, {22000, 160, 120, k15}},
    {"Video only for broadband, 320x240", {}, {300000, 320, 240, k25}},
    {"Video for dial-up modems, 176x144", {24000, 16000, 1}, {32000, 176, 144, k15}},
    {"Video for broadband, 320x240", {48000, 44100, 2}, {208000, 320, 240, k25}},
    {"Video for broadband, 640x480", {64000, 44100, 2}, {704000, 640, 480, k2997}},
};
constexpr SProfileRow kLargeRows[] = {
    {"Video only for local networks, 640x480", {}, {1000000, 640, 480, k2997}},
    {"Video for local networks, 720x480", {128000, 44100, 2}, {1872000, 720, 480, k2997}},
    {"Video for high definition, 1280x720", {192000, 48000, 2}, {4808000, 1280, 720, k2997}},
};

// The block of the audio encoder: a frame of 512, 1,024 or 2,048 samples, by rate, at the bitrate.
WORD AudioBlockAlign(DWORD bitrate, DWORD samplesPerSec) {
  // At 64,000 bit/s and 44,100 Hz the frame is 2,048 samples, and 64,000 * 2,048 / (8 * 44,100) =
  // 371.5 gives 371 bytes. The product is taken in 64 bits because in a DWORD it would wrap from
  // 2,097,152 bit/s upwards. The rate must not be 0.
  const DWORD frame = samplesPerSec <= 16000 ? 512 : samplesPerSec <= 22050 ? 1024 : 2048;
  return static_cast<WORD>(static_cast<unsigned long long>(bitrate) * frame / (8ull * samplesPerSec));
}

SWmStream AudioStream(const SVersionCodecs& codecs, const SAudioRow& row, WORD number) {
  SWmStream stream;
  stream.majorType = MEDIATYPE_Audio;
  stream.number = number;
  stream.name = "Audio Stream";
  // The connection name carries the stream number, so it stays distinct within a profile: "Audio1"
  // beside "Video2".
  stream.connection = "Audio" + std::to_string(number);
  stream.bitrate = row.bitrate;
  stream.bufferWindow = 3000;
  stream.audio.formatTag = codecs.audioTag;
  stream.audio.channels = row.channels;
  stream.audio.samplesPerSec = row.samplesPerSec;
  // Bits to bytes: 24,000 bit/s become 3,000 bytes per second.
  stream.audio.avgBytesPerSec = row.bitrate / 8;
  stream.audio.blockAlign = AudioBlockAlign(row.bitrate, row.samplesPerSec);
  stream.audio.bitsPerSample = 16;
  return stream;
}

SWmStream VideoStream(const SVersionCodecs& codecs, const SVideoRow& row, WORD number) {
  SWmStream stream;
  stream.majorType = MEDIATYPE_Video;
  stream.number = number;
  stream.name = "Video Stream";
  stream.connection = "Video" + std::to_string(number);
  stream.bitrate = row.bitrate;
  stream.bufferWindow = 5000;
  stream.video.width = row.width;
  stream.video.height = row.height;
  stream.video.timePerFrame = row.timePerFrame;
  stream.video.fourCC = codecs.videoFourCC;
  return stream;
}

// Rounds to the nearest thousand, halves upwards: 22,499 gives 22 and 22,500 gives 23.
std::string Kbps(DWORD bitrate) { return std::to_string((bitrate + 500) / 1000) + " Kbps"; }

SWmProfileData Profile(const SVersionCodecs& codecs, const SProfileRow& row) {
  SWmProfileData profile;
  profile.version = codecs.version;
  // Stream numbers start at 1 and follow the order of adding: video is number 2 beside audio, but
  // number 1 when it is alone.
  WORD number = 1;
  if (row.audio.bitrate) profile.streams.push_back(AudioStream(codecs, row.audio, number++));
  if (row.video.bitrate) profile.streams.push_back(VideoStream(codecs, row.video, number++));
  // For the 320x240 broadband row this is 48,000 + 208,000 = 256,000, shown as "(256 Kbps)" in the
  // name.
  DWORD total = 0;
  for (const SWmStream& stream : profile.streams) total += stream.bitrate;
  // Names carry the version: lookups by name alone must find one profile.
  profile.name = "Version " + std::to_string(codecs.number) + ": " + row.use + " (" + Kbps(total) + ")";
  std::string description;
  if (row.video.bitrate)
    description += "Video " + Kbps(row.video.bitrate) + ", " + std::to_string(row.video.width) + "x" +
                   std::to_string(row.video.height) + ". ";
  if (row.audio.bitrate)
    description += "Audio " + Kbps(row.audio.bitrate) + ", " + std::to_string(row.audio.samplesPerSec) + " Hz, " +
                   (row.audio.channels == 1 ? "mono." : "stereo.");
  profile.description = description;
  return profile;
}

std::vector<SWmProfileData> MakeProfiles(const SVersionCodecs& codecs) {
  std::vector<SWmProfileData> profiles;
  for (const SProfileRow& row : kCommonRows) profiles.push_back(Profile(codecs, row));
  // The comparison relies on the version constants growing with the version. Versions 4 and 7 end
  // up with 8 profiles, versions 8 and 9 with 11.
  if (codecs.version >= WMT_VER_8_0)
    for (const SProfileRow& row : kLargeRows) profiles.push_back(Profile(codecs, row));
  return profiles;
}

}  // namespace

const std::vector<SWmProfileData>& UWmSystemProfiles::Profiles(WMT_VERSION version) {
  // A local static is initialised once, even when several threads make the first call together, so
  // the returned references stay valid while the program runs.
  static const std::array<std::vector<SWmProfileData>, kVersions.size()> sProfiles = [] {
    std::array<std::vector<SWmProfileData>, kVersions.size()> all;
    for (std::size_t i = 0; i < kVersions.size(); ++i) all[i] = MakeProfiles(kVersions[i]);
    return all;
  }();
  // Static as well, because the function returns a reference and a local vector would be gone by
  // then.
  static const std::vector<SWmProfileData> sNone;
  for (std::size_t i = 0; i < kVersions.size(); ++i)
    if (kVersions[i].version == version) return sProfiles[i];
  return sNone;
}
