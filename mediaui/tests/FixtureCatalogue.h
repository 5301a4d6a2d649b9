#pragma once
// A catalogue that probes nothing: it lists only the compressors and Windows Media profiles a test
// gives it, and is the process's catalogue while it lives.
#include <initializer_list>
#include <memory>

#include "dshow/MediaTypes.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/TComRef.h"
#include "win32/CodePage.h"
#include "wmformat/WmFormat.h"

class CNoProbes final : public CCatalogueProbes {
 public:
  std::vector<std::unique_ptr<CVideoCompressor>> ProbeVideoCompressors() override { return {}; }
  std::vector<std::unique_ptr<CAudioCompressor>> ProbeAudioCompressors() override { return {}; }
};

// The probes must exist before the catalogue that holds on to them.
struct SNoProbesMember {
  CNoProbes probes;
};

class CFixtureCatalogue final : private SNoProbesMember, public CDirectShowSystem {
 public:
  struct SSetting {
    ULONG rate;
    USHORT channels;
    USHORT bits;
    ULONG bitrate;
  };

  CFixtureCatalogue() : CDirectShowSystem(probes) {}

  CVideoCompressor* AddVideo(const char* name, USHORT block, bool avi = true, bool dv = false) {
    CVideoCompressor* compressor = CreateVideoCompressor(name, block);
    compressor->SetMuxSupport(avi ? kMuxSupported : kMuxUnsupported, kSplitterAvi);
    compressor->SetIsDv(dv);
    return compressor;
  }
  CAudioCompressor* AddAudio(const char* name, std::initializer_list<ESplitterType> containers,
                             std::initializer_list<SSetting> settings) {
    CAudioCompressor* compressor = CreateAudioCompressor(name);
    compressor->SetUncompressed(CString(name) == "PCM");
    for (const ESplitterType container : containers) compressor->SetMuxSupport(kMuxSupported, container);
    for (const SSetting& s : settings)
      compressor->AddSetting(std::make_unique<CAudioCompressorSetting>(s.rate, s.channels, s.bits, s.bitrate));
    return compressor;
  }
  // A profile of the format version with a stream of each kind asked for, `bitrate` in all.
  void AddProfile(USHORT version, const char* name, ULONG bitrate, bool video, bool audio) {
    TComRef<IWMProfileManager> manager;
    IWMProfile* profile = nullptr;
    if (FAILED(WMCreateProfileManager(manager.Receive())) ||
        FAILED(manager->CreateEmptyProfile(static_cast<WMT_VERSION>(version << 16), &profile)))
      return;
    profile->SetName(Utf8ToWide(name).c_str());
    WORD number = 1;
    for (const bool wanted : {video, audio}) {
      if (!wanted) continue;
      TComRef<IWMStreamConfig> stream;
      profile->CreateNewStream(number == 1 && video ? MEDIATYPE_Video : MEDIATYPE_Audio, stream.Receive());
      stream->SetStreamNumber(number);
      stream->SetBitrate(video && audio ? bitrate / 2 : bitrate);
      profile->AddStream(stream.Get());
      ++number;
    }
    CDirectShowSystem::AddProfile(std::make_unique<CWmProfile>(manager.Get(), profile, version));
  }
};
