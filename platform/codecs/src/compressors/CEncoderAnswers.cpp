/*
 * Remembers what trial opens of encoders found, in a map and, for a kept instance, as lines of an
 * INI section. A question goes to the map first, then to the file, and only then to the caller's
 * opener. Fresh answers of a kept instance also collect in a list that Save writes out, at the
 * latest from the destructor. One mutex guards the map and the list; it is released while the file
 * is read or an encoder opens, so a slow open does not hold up other questions.
 */
#include "CEncoderAnswers.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "com/Guid.h"
#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"
#include "win32/Profile.h"

namespace {

// A file name without a folder is one of the data folder.
constexpr const char* kFile = "codecs.ini";
constexpr const char* kSection = "Encoders";
constexpr const char* kVersionKey = "Version";
// Cannot be mistaken for an opened answer, whose text starts with a GUID.
constexpr const char* kRefused = "refused";
// Longer than any text Write makes: a value that fills the buffer was cut.
constexpr DWORD kTextBuffer = 4 * CEncoderAnswers::kLargestKeptFormat + 512;

// Asks the library in use at run time, so replacing its DLL with another version is noticed
// without a rebuild.
std::string Version() { return std::to_string(avcodec_version()); }

// High half first, two digits a byte: 0x4D becomes "4D".
std::string Hex(const BYTE* bytes, ULONG length) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * length);
  for (ULONG i = 0; i < length; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0xF]);
  }
  return text;
}

// Lower case is refused, since Hex writes capitals only.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends as it goes, so the vector can hold a partial block when this returns false. The size
// limit matches the one Write applies.
bool Bytes(const std::string& hex, std::vector<BYTE>* bytes) {
  if (hex.size() % 2 != 0 || hex.size() / 2 > CEncoderAnswers::kLargestKeptFormat) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes->push_back(static_cast<BYTE>(high * 16 + low));
  }
  return true;
}

bool ReadGuid(std::istream& in, GUID* guid) {
  std::string text;
  if (!(in >> text)) return false;
  const std::optional<GUID> read = GuidFromString(text);
  if (read) *guid = *read;
  return read.has_value();
}

}  // namespace

// Fields are separated by blanks in the order Read expects; change both together. An empty format
// block is written as "-", because Read needs a last field to extract.
bool CEncoderAnswers::Write(const SEncoderAnswer& answer, std::string* text) {
  if (!answer.opened) {
    *text = kRefused;
    return true;
  }
  const CMediaType& type = answer.type;
  if (type.cbFormat > kLargestKeptFormat || (type.cbFormat > 0 && !type.pbFormat)) return false;
  *text = GuidToString(type.majortype) + " " + GuidToString(type.subtype) + " " + GuidToString(type.formattype) + " " +
          std::to_string(type.bFixedSizeSamples ? 1 : 0) + " " + std::to_string(type.bTemporalCompression ? 1 : 0) +
          " " + std::to_string(type.lSampleSize) + " " + std::to_string(static_cast<int>(answer.pixelFormat)) + " " +
          (type.cbFormat > 0 ? Hex(type.pbFormat, type.cbFormat) : "-");
  return true;
}

// Builds the answer in a local and moves it out at the end, so a text that fails leaves the
// caller's answer untouched.
bool CEncoderAnswers::Read(const std::string& text, SEncoderAnswer* answer) {
  if (text == kRefused) {
    *answer = SEncoderAnswer();
    return true;
  }
  std::istringstream in(text);
  SEncoderAnswer read;
  read.opened = true;
  GUID major{}, subtype{}, format{};
  int fixed = 0, temporal = 0, pixelFormat = 0;
  unsigned long sampleSize = 0;
  std::string hex, rest;
  // Reading one more word must fail: anything after the format block means the line is not one
  // that Write made. AV_PIX_FMT_NONE is allowed, as it is the default for answers that set no
  // pixel format.
  if (!ReadGuid(in, &major) || !ReadGuid(in, &subtype) || !ReadGuid(in, &format) ||
      !(in >> fixed >> temporal >> sampleSize >> pixelFormat >> hex) || (in >> rest) || (fixed != 0 && fixed != 1) ||
      (temporal != 0 && temporal != 1) || pixelFormat < AV_PIX_FMT_NONE || pixelFormat >= AV_PIX_FMT_NB)
    return false;
  std::vector<BYTE> block;
  if (hex != "-" && (!Bytes(hex, &block) || block.empty())) return false;
  read.type.SetType(&major);
  read.type.SetSubtype(&subtype);
  read.type.SetFormatType(&format);
  read.type.bFixedSizeSamples = fixed;
  read.type.lSampleSize = static_cast<ULONG>(sampleSize);
  read.type.SetTemporalCompression(temporal);
  read.pixelFormat = static_cast<AVPixelFormat>(pixelFormat);
  if (!block.empty() && !read.type.SetFormat(block.data(), static_cast<ULONG>(block.size()))) return false;
  *answer = std::move(read);
  return true;
}

bool CEncoderAnswers::ReadKept(const std::string& question, SEncoderAnswer* answer) const {
  std::vector<char> text(kTextBuffer);
  GetPrivateProfileStringA(kSection, kVersionKey, "", text.data(), kTextBuffer, kFile);
  if (Version() != text.data()) return false;
  // A length of 0 means no entry, and kTextBuffer - 1 is what Windows returns for a value it had
  // to cut; neither is parsed.
  const DWORD length = GetPrivateProfileStringA(kSection, question.c_str(), "", text.data(), kTextBuffer, kFile);
  return length > 0 && length < kTextBuffer - 1 && Read(std::string(text.data(), length), answer);
}

bool CEncoderAnswers::IsWaveAnswer(const SEncoderAnswer& answer, int rate, int channels, int64_t bitrate) {
  if (!answer.opened) return true;
  const CMediaType& type = answer.type;
  if (type.majortype != MEDIATYPE_Audio || type.formattype != FORMAT_WaveFormatEx || !type.pbFormat ||
      type.cbFormat < sizeof(WAVEFORMATEX))
    return false;
  const auto& wave = *reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  // The size is checked in two steps: the block must hold a WAVEFORMATEX before cbSize can be
  // read, then the extra bytes cbSize announces. A bitrate of 128000 needs 16000 bytes per second;
  // 0 or less skips that test.
  return sizeof(WAVEFORMATEX) + wave.cbSize <= type.cbFormat && static_cast<int>(wave.nSamplesPerSec) == rate &&
         wave.nChannels == channels && (bitrate <= 0 || static_cast<int64_t>(wave.nAvgBytesPerSec) * 8 == bitrate);
}

SEncoderAnswer CEncoderAnswers::Answer(const std::string& question, const std::function<SEncoderAnswer()>& open,
                                       const std::function<bool(const SEncoderAnswer&)>& fits) {
  {
    const std::lock_guard lock(mMutex);
    if (const auto known = mAnswers.find(question); known != mAnswers.end()) return known->second;
  }
  SEncoderAnswer answer;
  // The order matters: fits sees only an answer that was read whole. If it says no, open
  // overwrites what was read.
  const bool read = mKept && fits && ReadKept(question, &answer) && fits(answer);
  if (!read) answer = open();
  // A passing failure leaves before anything is stored, so the next call opens again.
  if (answer.passing) return answer;
  const std::lock_guard lock(mMutex);
  std::string text;
  // An answer that came from the file is not queued, since it is there already.
  if (mKept && !read && Write(answer, &text)) mUnsaved.emplace_back(question, text);
  // Two threads may have opened for the same question meanwhile. emplace keeps the first answer,
  // and both callers get that one.
  return mAnswers.emplace(question, answer).first->second;
}

void CEncoderAnswers::Save() {
  ProfileEntries entries;
  {
    const std::lock_guard lock(mMutex);
    if (mUnsaved.empty()) return;
    // The list is taken over under the lock and written after it is released, so Answer never
    // waits for the disk.
    entries.swap(mUnsaved);
  }
  std::vector<char> version(kTextBuffer);
  GetPrivateProfileStringA(kSection, kVersionKey, "", version.data(), kTextBuffer, kFile);
  // Another libavcodec's answers go, all at once.
  if (Version() != version.data()) WritePrivateProfileStringA(kSection, nullptr, nullptr, kFile);
  // The version goes in with the answers, since ReadKept ignores a section without a matching one.
  entries.emplace(entries.begin(), kVersionKey, Version());
  WritePrivateProfileKeys(kSection, entries, kFile);
}
