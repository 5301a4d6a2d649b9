#pragma once
// "codecs.ini": what the codec probes found per installed compressor, so that later starts read
// it instead of building test graphs again, and the "Blocked" marks that keep a compressor whose
// probe never returned from being probed again.
//
// Audio and video compressors keep sections of their own ("Audio:" or "Video:" and the friendly
// name), so two compressors of one name never share keys. A record is written in one rewrite of
// the file (the platform's profile writes replace the file whole), and is read back only when it
// is whole: its moniker is the one listed now, its last flag is there and so is every setting it
// counts. Sections of the older layout (the bare friendly name, shared by both kinds) are never
// read as records (they hold no Ogg answer); their "Blocked" marks still count for both kinds.
// UI thread only.
#include <memory>
#include <string>

#include "mediaruntime/CAudioCompressor.h"
#include "mediaruntime/CVideoCompressor.h"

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

  // The cached record of the compressor listed under these names, or null when there is none to
  // trust: no whole record, another moniker, an "Mp3" record, or the MP3 compressor itself.
  std::unique_ptr<CAudioCompressor> ReadAudioCompressor(const char* friendlyName, const char* deviceName) const;
  // "Device", "PCM", "Avi", "Wav", "Mp3", "Ogg", "Choice" and the settings "0" to "n - 1".
  void WriteAudioCompressor(const CAudioCompressor& compressor) const;
  // The cached record, or null when there is none to trust: no whole record, another moniker, or
  // neither a block size (its low 16 bits) nor fixed sizes.
  std::unique_ptr<CVideoCompressor> ReadVideoCompressor(const char* friendlyName, const char* deviceName) const;
  // "Device", "Block", "Fixed", "DV", "Avi".
  void WriteVideoCompressor(const CVideoCompressor& compressor) const;

  // Whether the compressor's section (or its older shared one) says "Blocked".
  bool IsCodecBlocked(ECodecKind kind, const char* friendlyName) const;
  void SetCodecBlocked(ECodecKind kind, const char* friendlyName, bool blocked) const;

  // Whether the records of the kind were written for this list of the category (Listing), so a
  // cache of another set of installed compressors is probed again rather than trusted.
  bool IsWrittenFor(ECodecKind kind, const std::string& listing) const;
  void SetWrittenFor(ECodecKind kind, const std::string& listing) const;
  // The text that stands for a category's listing: a digest of each friendly and moniker name in
  // order.
  static std::string Listing(const std::string& names);

 private:
  std::string Section(ECodecKind kind, const char* friendlyName) const;
  bool HasKey(const std::string& section, const char* key) const;
  std::string ReadText(const std::string& section, const char* key) const;
  ULONG ReadValue(const std::string& section, const char* key) const;

  std::string mFile;
};
