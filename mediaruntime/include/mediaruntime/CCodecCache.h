#pragma once
// "codecs.ini": what the codec probes found per installed compressor, so that later starts read
// it instead of building test graphs again, and the "Blocked" marks that keep a compressor whose
// probe never returned from being probed again.
//
// Audio and video compressors keep sections of their own ("Audio:" or "Video:" and the friendly
// name), so two compressors of one name never share keys. A record is written in one rewrite of
// the file (the platform's profile writes replace the file whole) and ends with "Check", a digest
// of its keys and values; it is read back only when the digest still matches and its moniker is
// the one listed now, so a damaged or cut file is probed again, never half believed. Sections of
// the older layout (the bare friendly name, shared by both kinds, without an Ogg answer or a
// check) are never read as records; their "Blocked" marks still count for both kinds.
// UI thread only.
#include <memory>
#include <string>
#include <vector>

#include "mediaruntime/CAudioCompressor.h"
#include "mediaruntime/CVideoCompressor.h"
#include "win32/Profile.h"

enum class ECodecKind { kAudio, kVideo };

class CCodecCache {
 public:
  // The given ini file; by default "codecs.ini" of the per-user data folder.
  explicit CCodecCache(std::string file = DefaultFile());

  // The per-user data folder's "codecs.ini".
  static std::string DefaultFile();
  const std::string& GetFile() const { return mFile; }
  // Whether the name is the MP3 compressor's, in any case.
  static bool IsMp3Compressor(const char* friendlyName);

  // More settings than any audio compressor has (the probe's 32 PCM formats, each into a few
  // bitrates): a record that counts more is damaged and its compressor is probed again.
  static constexpr ULONG kMostAudioSettings = 1024;

  // The cached record of the compressor listed under these names, or null when there is none to
  // trust: no whole record, another moniker, an "Mp3" record, more than kMostAudioSettings
  // settings, or the MP3 compressor itself. Nothing is built for a record before its count and
  // its moniker are believed.
  std::unique_ptr<CAudioCompressor> ReadAudioCompressor(const char* friendlyName, const char* deviceName) const;
  // "Device", "PCM", "Avi", "Wav", "Mp3", "Ogg", "Choice", the settings "0" to "n - 1", "Check".
  void WriteAudioCompressor(const CAudioCompressor& compressor) const;
  // The cached record, or null when there is none to trust: no whole record, another moniker, or
  // neither a block size (its low 16 bits) nor fixed sizes.
  std::unique_ptr<CVideoCompressor> ReadVideoCompressor(const char* friendlyName, const char* deviceName) const;
  // "Device", "Block", "Fixed", "DV", "Avi", "Check".
  void WriteVideoCompressor(const CVideoCompressor& compressor) const;

  // Whether the compressor's section (or its older shared one) says "Blocked".
  bool IsCodecBlocked(ECodecKind kind, const char* friendlyName) const;
  void SetCodecBlocked(ECodecKind kind, const char* friendlyName, bool blocked) const;

  // Whether the records of the kind were written for this listing of the category (the Digest of
  // its friendly and moniker names in order), so a cache of another set of installed compressors
  // is probed again rather than trusted.
  bool IsWrittenFor(ECodecKind kind, const std::string& listing) const;
  void SetWrittenFor(ECodecKind kind, const std::string& listing) const;
  // A short text that stands for the text (64-bit FNV-1a, in hex).
  static std::string Digest(const std::string& text);

 private:
  std::string Section(ECodecKind kind, const char* friendlyName) const;
  // The keys and their values, then "Check" with their digest, in one rewrite.
  void WriteRecord(const std::string& section, ProfileEntries keys) const;
  // Whether "Check" is the digest of the keys as they read now.
  bool IsWhole(const std::string& section, const std::vector<std::string>& keys) const;
  std::string ReadText(const std::string& section, const char* key) const;
  ULONG ReadValue(const std::string& section, const char* key) const;

  std::string mFile;
};
