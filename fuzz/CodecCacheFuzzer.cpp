// Any "codecs.ini" through the codec cache: every compressor section it holds is read as the
// catalogue reads it at start, and what is trusted, written by the next probe into a fresh cache,
// reads back the same. A damaged record may be distrusted, never half believed or costly.
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mediaruntime/CCodecCache.h"
#include "win32/Profile.h"

namespace {

struct SSection {
  ECodecKind kind;
  std::string name;
};

// The compressor sections of the text: "[Audio:name]" and "[Video:name]" lines.
std::vector<SSection> Sections(const std::string& text) {
  std::vector<SSection> sections;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 8 || line.front() != '[' || line.back() != ']') continue;
    const std::string inner = line.substr(1, line.size() - 2);
    if (inner.rfind("Audio:", 0) == 0) sections.push_back({ECodecKind::kAudio, inner.substr(6)});
    if (inner.rfind("Video:", 0) == 0) sections.push_back({ECodecKind::kVideo, inner.substr(6)});
  }
  return sections;
}

std::string Device(const CCodecCache& cache, const SSection& section) {
  char device[1024] = {};
  const std::string name = (section.kind == ECodecKind::kAudio ? "Audio:" : "Video:") + section.name;
  GetPrivateProfileStringA(name.c_str(), "Device", "", device, sizeof device, cache.GetFile().c_str());
  return device;
}

std::string Settings(const CAudioCompressor& compressor) {
  std::string text;
  for (int i = 0; i < compressor.GetSettingCount(); ++i) {
    const CAudioCompressorSetting& s = *compressor.GetSetting(i);
    text += std::to_string(s.GetSampleRate()) + "," + std::to_string(s.GetChannelCount()) + "," +
            std::to_string(s.GetBitsPerSample()) + "," + std::to_string(s.GetBitrate()) + ";";
  }
  return text;
}

bool SameAudio(const CAudioCompressor& a, const CAudioCompressor& b) {
  for (ESplitterType container : {kSplitterAvi, kSplitterWav, kSplitterMpeg1, kSplitterOgg})
    if (a.GetMuxSupport(container) != b.GetMuxSupport(container)) return false;
  return a.GetUncompressed() == b.GetUncompressed() && Settings(a) == Settings(b);
}

bool SameVideo(const CVideoCompressor& a, const CVideoCompressor& b) {
  return a.GetBlockSize() == b.GetBlockSize() && a.GetFixedSizes() == b.GetFixedSizes() &&
         a.GetIsDv() == b.GetIsDv() && a.GetMuxSupport(kSplitterAvi) == b.GetMuxSupport(kSplitterAvi);
}

void ReadAudio(const CCodecCache& cache, const CCodecCache& next, const SSection& section) {
  const std::string device = Device(cache, section);
  const std::unique_ptr<CAudioCompressor> read = cache.ReadAudioCompressor(section.name.c_str(), device.c_str());
  if (!read) return;
  FUZZ_CHECK(read->GetSettingCount() <= static_cast<int>(CCodecCache::kMostAudioSettings));
  // The probe writes only the names the device enumerator lists: a name the file cannot hold is
  // never written.
  next.WriteAudioCompressor(*read);
  const std::unique_ptr<CAudioCompressor> again = next.ReadAudioCompressor(section.name.c_str(), device.c_str());
  FUZZ_CHECK(!again || SameAudio(*again, *read));
}

void ReadVideo(const CCodecCache& cache, const CCodecCache& next, const SSection& section) {
  const std::string device = Device(cache, section);
  const std::unique_ptr<CVideoCompressor> read = cache.ReadVideoCompressor(section.name.c_str(), device.c_str());
  if (!read) return;
  next.WriteVideoCompressor(*read);
  const std::unique_ptr<CVideoCompressor> again = next.ReadVideoCompressor(section.name.c_str(), device.c_str());
  FUZZ_CHECK(!again || SameVideo(*again, *read));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CCodecCache cache(fuzz::Write("codecs.ini", data, size));
  const CCodecCache next(fuzz::Write("next.ini", "", 0));
  for (const SSection& section : Sections(text)) {
    if (section.kind == ECodecKind::kAudio)
      ReadAudio(cache, next, section);
    else
      ReadVideo(cache, next, section);
    cache.IsCodecBlocked(section.kind, section.name.c_str());
  }
  return 0;
}
