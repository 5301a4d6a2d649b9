// Writes the seeds of the binary harnesses into <corpus folder>/<harness>/: the golden list files
// of the tests (ini form) converted to the binary form, a filter mapper record, a "codecs.ini" as
// the codec probes write it and the text of the system's Windows Media profiles.
// usage: MakeSeeds <corpus folder> <golden ini list>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PersistSupport.h"
#include "dshow/UFilterRegistration.h"
#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CCodecCache.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistUtils.h"
#include "wmformat/WmFormat.h"

namespace {

void WriteSeed(const std::string& folder, const std::string& harness, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(folder + "/" + harness);
  std::ofstream(folder + "/" + harness + "/" + name, std::ios::binary) << bytes;
}

std::string FilterRecord() {
  const REGPINTYPES types[] = {{&GUID_NULL, &GUID_NULL}};
  WCHAR input[] = u"Input", output[] = u"Output";
  const REGFILTERPINS pins[] = {{input, FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, types},
                                {output, FALSE, TRUE, FALSE, TRUE, &CLSID_NULL, u"In", 1, types}};
  return UFilterRegistration::EncodeFilterData({1, 0x200000, 2, pins});
}

// An audio compressor of two settings, a video compressor of fixed sizes, a compressor whose
// probe never returned and the listing mark, as the probes leave them.
std::string CodecCache() {
  const CCodecCache cache(fuzz::File("codecs.ini"));
  CAudioCompressor audio;
  audio.SetDisplayName("IMA ADPCM");
  audio.SetDeviceName("@device:cm:{33D9A761-90C8-11D0-BD43-00A0C911CE86}\\17IMA ADPCM");
  audio.AddSetting(std::make_unique<CAudioCompressorSetting>(22050, 2, 16, 177600));
  audio.AddSetting(std::make_unique<CAudioCompressorSetting>(8000, 1, 8, 32400));
  audio.SetMuxSupport(kMuxSupported, kSplitterAvi);
  audio.SetMuxSupport(kMuxSupported, kSplitterWav);
  audio.SetMuxSupport(kMuxUnsupported, kSplitterMpeg1);
  audio.SetMuxSupport(kMuxUnsupported, kSplitterOgg);
  cache.WriteAudioCompressor(audio);
  CVideoCompressor video;
  video.SetDisplayName("DV Video Encoder");
  video.SetDeviceName("@device:cm:{33D9A760-90C8-11D0-BD43-00A0C911CE86}\\dvsd");
  video.SetFixedSizes(0x3000);
  video.SetIsDv(true);
  video.SetMuxSupport(kMuxSupported, kSplitterAvi);
  cache.WriteVideoCompressor(video);
  cache.SetCodecBlocked(ECodecKind::kAudio, "Hangs", true);
  cache.SetWrittenFor(ECodecKind::kAudio, CCodecCache::Digest("IMA ADPCM\n"));
  return fuzz::Read(cache.GetFile());
}

// The text of each system profile of one version, as a profile file holds it (UTF-16).
void WriteProfiles(const std::string& folder) {
  IWMProfileManager* manager = nullptr;
  if (FAILED(WMCreateProfileManager(&manager))) return;
  DWORD count = 0;
  manager->GetSystemProfileCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    IWMProfile* profile = nullptr;
    DWORD length = 0;
    if (FAILED(manager->LoadSystemProfile(i, &profile))) continue;
    if (SUCCEEDED(manager->SaveProfile(profile, nullptr, &length))) {
      std::u16string text(length, u'\0');
      if (SUCCEEDED(manager->SaveProfile(profile, text.data(), &length)))
        WriteSeed(folder, "ProfileTextFuzzer", "system-" + std::to_string(i) + ".prx",
                  std::string(reinterpret_cast<const char*>(text.data()), (length - 1) * sizeof(char16_t)));
    }
    profile->Release();
  }
  manager->Release();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <corpus folder> <golden ini list>...\n", argv[0]);
    return 2;
  }
  fuzz::InitializeForLustrex();
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    CVideoBatch batch;
    {
      CRegistryPersistStorage storage("Settings", argv[i]);
      batch.Load(storage);
    }
    const std::string name = std::filesystem::path(argv[i]).stem().string() + ".bin";
    const std::string converted = fuzz::File(name);
    if (!UPersistUtils::Save(converted.c_str(), batch)) return 1;
    WriteSeed(folder, "BinaryListFuzzer", name, fuzz::Read(converted));
    WriteSeed(folder, "BinaryStorageFuzzer", name, fuzz::Stream(batch));
    WriteSeed(folder, "StorageLoadsFuzzer", name, fuzz::Stream(batch));
  }
  WriteSeed(folder, "FilterRecordsFuzzer", "two-pins.bin", FilterRecord());
  WriteSeed(folder, "CodecCacheFuzzer", "codecs.ini", CodecCache());
  WriteProfiles(folder);
  return 0;
}
