/*
 * Keeps the outcome of codec probes in an INI file, one section per codec, so that compressor
 * objects can be rebuilt without probing. A record is a run of key=value pairs followed by a
 * digest of them. Reading computes the digest again over the same keys in the same order and gives
 * null when it differs. Beside the records stand a blocked flag for a codec and, for each kind,
 * the digest of the device listing the records belong to. The object itself holds only the file's
 * path, so each read sets up its own profile on it.
 */
#include "mediaruntime/CCodecCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "uikit/CIniProfile.h"
#include "uikit/CRegistry.h"
#include "win32/Folders.h"
#include "win32/Profile.h"

namespace {

constexpr const char* kFileName = "codecs.ini";
constexpr const char* kMp3Name = "mpeg layer-3";
constexpr const char* kListingSection = "Listing";
constexpr const char* kCheckKey = "Check";
// The keys of a record before its settings (audio) or its check, in the order written.
constexpr const char* kAudioKeys[] = {"Device", "PCM", "Avi", "Wav", "Mp3", "Ogg", "Choice"};
constexpr const char* kVideoKeys[] = {"Device", "Block", "Fixed", "DV", "Avi"};

const char* KindKey(ECodecKind kind) { return kind == ECodecKind::kAudio ? "Audio" : "Video"; }

std::string Decimal(ULONG value) { return std::to_string(value); }

// Any number but zero counts as supported. Flag below writes 1 for kMuxSupported alone, so any
// other state comes back as unsupported.
EMuxSupport SupportOf(ULONG cached) { return cached ? kMuxSupported : kMuxUnsupported; }

const char* Flag(bool on) { return on ? "1" : "0"; }

const char* Flag(EMuxSupport support) { return Flag(support == kMuxSupported); }

// "rate,channels,bits,bitrate"; null when the text has fewer than three commas or no bitrate.
std::unique_ptr<CAudioCompressorSetting> ParseSetting(const std::string& text) {
  // Each field starts after the previous comma and strtoul stops at the next one, so
  // "44100,2,16,128000" needs no copying to give 44100, 2, 16 and 128000.
  const char* fields[4] = {text.c_str()};
  for (int i = 1; i < 4; ++i) {
    fields[i] = std::strchr(fields[i - 1], ',');
    if (!fields[i]) return nullptr;
    ++fields[i];
  }
  const ULONG bitrate = std::strtoul(fields[3], nullptr, 10);
  if (bitrate == 0) return nullptr;
  return std::make_unique<CAudioCompressorSetting>(std::strtoul(fields[0], nullptr, 10),
                                                   static_cast<USHORT>(std::strtoul(fields[1], nullptr, 10)),
                                                   static_cast<USHORT>(std::strtoul(fields[2], nullptr, 10)), bitrate);
}

std::string SettingText(const CAudioCompressorSetting& setting) {
  // Four ints of at most 11 characters, three commas and the terminator take 48 bytes, so the text
  // is not cut.
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(setting.GetSampleRate()),
                static_cast<int>(setting.GetChannelCount()), static_cast<int>(setting.GetBitsPerSample()),
                static_cast<int>(setting.GetBitrate()));
  return text;
}

}  // namespace

CCodecCache::CCodecCache(std::string file) : mFile(std::move(file)) {}

bool CCodecCache::IsMp3Compressor(const char* friendlyName) {
  CString lower = friendlyName;
  lower.MakeLower();
  // The whole name has to match, not a part of it.
  return lower == kMp3Name;
}

std::string CCodecCache::DefaultFile() { return GetDataFolder() + kFileName; }

std::string CCodecCache::Section(ECodecKind kind, const char* friendlyName) const {
  // The kind in front keeps an audio and a video codec of the same name in separate sections.
  return std::string(KindKey(kind)) + ":" + friendlyName;
}

std::string CCodecCache::ReadText(const std::string& section, const char* key) const {
  CIniProfile ini;
  ini.SetIniFile(mFile.c_str());
  return std::string(CRegistry(section.c_str(), key, &ini).GetTextValue(""));
}

ULONG CCodecCache::ReadValue(const std::string& section, const char* key) const {
  CIniProfile ini;
  ini.SetIniFile(mFile.c_str());
  return CRegistry(section.c_str(), key, &ini).GetValue(0);
}

void CCodecCache::WriteRecord(const std::string& section, ProfileEntries keys) const {
  std::string lines;
  for (const auto& [key, value] : keys) lines += key + "=" + value + "\n";
  // The check is added after the digest is taken, so it does not cover itself. IsWhole must build
  // the very same lines in the same order, or it would refuse every record.
  keys.emplace_back(kCheckKey, Digest(lines));
  WritePrivateProfileKeys(section.c_str(), keys, mFile.c_str());
}

bool CCodecCache::IsWhole(const std::string& section, const std::vector<std::string>& keys) const {
  std::string lines;
  // Only the named keys count, so other entries of the section, such as Blocked, do not spoil a
  // record.
  for (const std::string& key : keys) lines += key + "=" + ReadText(section, key.c_str()) + "\n";
  return ReadText(section, kCheckKey) == Digest(lines);
}

std::unique_ptr<CAudioCompressor> CCodecCache::ReadAudioCompressor(const char* friendlyName,
                                                                  const char* deviceName) const {
  const std::string section = Section(ECodecKind::kAudio, friendlyName);
  // Choice is the number of settings, which are stored under the keys 0 to count - 1. The upper
  // limit keeps a damaged number from driving the loops below.
  const ULONG count = ReadValue(section, "Choice");
  // A compressor with its Mp3 flag set, or named as the MP3 codec, is not restored from here, nor
  // is one whose device name has changed.
  if (count == 0 || count > kMostAudioSettings || ReadValue(section, "Mp3") != 0 || IsMp3Compressor(friendlyName) ||
      ReadText(section, "Device") != deviceName)
    return nullptr;
  std::vector<std::string> keys(std::begin(kAudioKeys), std::end(kAudioKeys));
  // With a Choice of 2 the list is the seven fixed keys, then "0" and "1", which is the order
  // WriteAudioCompressor used.
  for (ULONG i = 0; i < count; ++i) keys.push_back(Decimal(i));
  if (!IsWhole(section, keys)) return nullptr;
  auto compressor = std::make_unique<CAudioCompressor>();
  compressor->SetDisplayName(friendlyName);
  compressor->SetDeviceName(deviceName);
  compressor->SetUncompressed(ReadValue(section, "PCM") != 0);
  compressor->SetMuxSupport(SupportOf(ReadValue(section, "Avi")), kSplitterAvi);
  compressor->SetMuxSupport(SupportOf(ReadValue(section, "Wav")), kSplitterWav);
  // A record with Mp3 set was refused above, so there is nothing to read for this one.
  compressor->SetMuxSupport(kMuxUnsupported, kSplitterMpeg1);
  compressor->SetMuxSupport(SupportOf(ReadValue(section, "Ogg")), kSplitterOgg);
  // A setting that does not parse is passed over, so the compressor can end up with fewer than
  // count settings.
  for (ULONG i = 0; i < count; ++i)
    if (auto setting = ParseSetting(ReadText(section, Decimal(i).c_str()))) compressor->AddSetting(std::move(setting));
  return compressor;
}

void CCodecCache::WriteAudioCompressor(const CAudioCompressor& compressor) const {
  // The values pair with kAudioKeys by position, so a change to one array needs the same change in
  // the other.
  const std::string values[] = {
      std::string(compressor.GetDeviceName()),
      Flag(compressor.GetUncompressed()),
      Flag(compressor.GetMuxSupport(kSplitterAvi)),
      Flag(compressor.GetMuxSupport(kSplitterWav)),
      Flag(compressor.GetMuxSupport(kSplitterMpeg1)),
      Flag(compressor.GetMuxSupport(kSplitterOgg)),
      Decimal(static_cast<ULONG>(compressor.GetSettingCount())),
  };
  ProfileEntries keys;
  for (std::size_t i = 0; i < std::size(kAudioKeys); ++i) keys.emplace_back(kAudioKeys[i], values[i]);
  for (int i = 0; i < compressor.GetSettingCount(); ++i)
    keys.emplace_back(Decimal(static_cast<ULONG>(i)), SettingText(*compressor.GetSetting(i)));
  WriteRecord(Section(ECodecKind::kAudio, compressor.GetDisplayName()), std::move(keys));
}

std::unique_ptr<CVideoCompressor> CCodecCache::ReadVideoCompressor(const char* friendlyName,
                                                                  const char* deviceName) const {
  const std::string section = Section(ECodecKind::kVideo, friendlyName);
  // The block size ends up in a USHORT, so the higher bits go before the test for zero: 65536
  // counts as 0 here instead of turning into 0 later.
  const ULONG block = ReadValue(section, "Block") & 0xFFFF;
  const ULONG fixed = ReadValue(section, "Fixed");
  // A record with neither a block size nor fixed sizes is treated as no record.
  if ((block == 0 && fixed == 0) || ReadText(section, "Device") != deviceName ||
      !IsWhole(section, std::vector<std::string>(std::begin(kVideoKeys), std::end(kVideoKeys))))
    return nullptr;
  auto compressor = std::make_unique<CVideoCompressor>();
  compressor->SetDisplayName(friendlyName);
  compressor->SetDeviceName(deviceName);
  compressor->SetBlockSize(static_cast<USHORT>(block));
  compressor->SetFixedSizes(fixed);
  compressor->SetIsDv(ReadValue(section, "DV") != 0);
  compressor->SetMuxSupport(SupportOf(ReadValue(section, "Avi")), kSplitterAvi);
  return compressor;
}

void CCodecCache::WriteVideoCompressor(const CVideoCompressor& compressor) const {
  // The order is that of kVideoKeys, which the loop below pairs with it by index.
  const std::string values[] = {
      std::string(compressor.GetDeviceName()),
      Decimal(compressor.GetBlockSize()),
      Decimal(compressor.GetFixedSizes()),
      Flag(compressor.GetIsDv()),
      Flag(compressor.GetMuxSupport(kSplitterAvi)),
  };
  ProfileEntries keys;
  for (std::size_t i = 0; i < std::size(kVideoKeys); ++i) keys.emplace_back(kVideoKeys[i], values[i]);
  WriteRecord(Section(ECodecKind::kVideo, compressor.GetDisplayName()), std::move(keys));
}

bool CCodecCache::IsCodecBlocked(ECodecKind kind, const char* friendlyName) const {
  // A section of the bare name blocks the codec for both kinds. SetCodecBlocked writes only the
  // section with the kind, so clearing the flag there leaves such an entry in force.
  return ReadValue(Section(kind, friendlyName), "Blocked") != 0 || ReadValue(friendlyName, "Blocked") != 0;
}

void CCodecCache::SetCodecBlocked(ECodecKind kind, const char* friendlyName, bool blocked) const {
  // The flag is written outside the digest, so blocking a codec does not break its record.
  WritePrivateProfileStringA(Section(kind, friendlyName).c_str(), "Blocked", Flag(blocked), mFile.c_str());
}

bool CCodecCache::IsWrittenFor(ECodecKind kind, const std::string& listing) const {
  // Each kind has its own mark, so a change among the video codecs leaves the audio records valid.
  return ReadText(kListingSection, KindKey(kind)) == listing;
}

void CCodecCache::SetWrittenFor(ECodecKind kind, const std::string& listing) const {
  WritePrivateProfileStringA(kListingSection, KindKey(kind), listing.c_str(), mFile.c_str());
}

std::string CCodecCache::Digest(const std::string& text) {
  unsigned long long digest = 14695981039346656037ull;  // FNV-1a
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits, and the
  // product wraps modulo 2^64, as the hash requires.
  for (unsigned char c : text) digest = (digest ^ c) * 1099511628211ull;
  char hex[24];
  // Leading zeros give sixteen digits for any digest, so digests can be compared as text.
  std::snprintf(hex, sizeof hex, "%016llx", digest);
  return hex;
}
