// Encoding speed against the ffmpeg command: a 60 s 720x480 MPEG-4 AVI with MP3 audio, decoded
// and encoded again to MPEG-4 (quantiser 4) and 128 Kbps MP3 in an AVI, through a graph (file
// source, AVI splitter, the module's decoders and the compressors found by their friendly names,
// the AVI mux and the File Writer, no clock) and by the ffmpeg command with the same encoders and
// settings, on the same machine. Each side runs three times, taken in turn; the best wall and CPU
// times of each give the ratios, printed as "encode: wall R cpu R against ffmpeg" (ours divided
// by ffmpeg's).
#include <cstdio>

#include "BenchRuns.h"
#include "com/PropertyBag.h"
#include "dshow/Codecs.h"
#include "dshow/Devices.h"
#include "dshow/Formats.h"
#include "dshow/Writers.h"

using namespace bench;

namespace {

constexpr int kQuantiser = 4;
constexpr DWORD kAudioBitrate = 128000;

// One encoding run through a graph built for it.
class CEncodeGraph final : public CBenchGraph {
 public:
  CEncodeGraph(const std::u16string& clip, const std::u16string& target) {
    IBaseFilter* source = nullptr;
    if (!mGraph || FAILED(mGraph->AddSourceFilter(clip.c_str(), u"File", &source))) return;
    IBaseFilter* splitter = Add(CLSID_AviSplitter, u"Splitter");
    IBaseFilter* mux = Add(CLSID_AviMux, u"Avi Mux");
    IBaseFilter* writer = Add(CLSID_FileWriter, u"File Writer");
    IFileSinkFilter* sink = writer ? Query<IFileSinkFilter>(writer, IID_IFileSinkFilter) : nullptr;
    mReady = splitter && mux && sink && SUCCEEDED(sink->SetFileName(target.c_str(), nullptr)) &&
             Connect(source, 0, splitter) && Video(splitter, mux) && Audio(splitter, mux) && Connect(mux, 0, writer);
    for (IUnknown* object : {static_cast<IUnknown*>(source), static_cast<IUnknown*>(splitter),
                             static_cast<IUnknown*>(mux), static_cast<IUnknown*>(writer), static_cast<IUnknown*>(sink)})
      if (object) object->Release();
  }

 private:
  // The compressor of `category` named `name`, added; the caller releases it.
  IBaseFilter* AddCompressor(REFCLSID category, const std::u16string& name) {
    ICreateDevEnum* devices = nullptr;
    IEnumMoniker* monikers = nullptr;
    IBaseFilter* found = nullptr;
    CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                     reinterpret_cast<void**>(&devices));
    if (devices && devices->CreateClassEnumerator(category, &monikers, 0) == S_OK) {
      for (IMoniker* moniker = nullptr; !found && monikers->Next(1, &moniker, nullptr) == S_OK; moniker->Release()) {
        IPropertyBag* bag = nullptr;
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(&bag))))
          continue;
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        if (SUCCEEDED(bag->Read(u"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR && name == value.bstrVal)
          moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&found));
        VariantClear(&value);
        bag->Release();
      }
      monikers->Release();
    }
    if (devices) devices->Release();
    if (found) mGraph->AddFilter(found, name.c_str());
    return found;
  }

  bool Video(IBaseFilter* splitter, IBaseFilter* mux) {
    IBaseFilter* decoder = Add(CLSID_XvidDecoder, u"Video Decoder");
    IBaseFilter* compressor = AddCompressor(CLSID_VideoCompressorCategory, u"Xvid MPEG-4 Codec");
    bool built = decoder && compressor;
    if (built) {
      const std::vector<IPin*> outputs = Pins(compressor, PINDIR_OUTPUT);
      IAMVideoCompression* compression = Query<IAMVideoCompression>(outputs[0], IID_IAMVideoCompression);
      // The quality whose quantiser is kQuantiser: 31 - 29 q.
      built = compression && SUCCEEDED(compression->put_Quality((31.0 - kQuantiser) / 29.0));
      if (compression) compression->Release();
      ReleaseAll(outputs);
    }
    built = built && Connect(splitter, 0, decoder) && Connect(decoder, 0, compressor) && Connect(compressor, 0, mux);
    if (decoder) decoder->Release();
    if (compressor) compressor->Release();
    return built;
  }

  bool Audio(IBaseFilter* splitter, IBaseFilter* mux) {
    IBaseFilter* decoder = Add(CLSID_Mp3Decoder, u"Audio Decoder");
    IBaseFilter* compressor = AddCompressor(CLSID_AudioCompressorCategory, u"MPEG Layer-3");
    bool built = decoder && compressor && Connect(splitter, 1, decoder) && Connect(decoder, 0, compressor) &&
                 ChooseBitrate(compressor) && Connect(compressor, 0, mux);
    if (decoder) decoder->Release();
    if (compressor) compressor->Release();
    return built;
  }

  // The compressor's format of kAudioBitrate, set on its output.
  static bool ChooseBitrate(IBaseFilter* compressor) {
    const std::vector<IPin*> outputs = Pins(compressor, PINDIR_OUTPUT);
    IAMStreamConfig* config = Query<IAMStreamConfig>(outputs[0], IID_IAMStreamConfig);
    IEnumMediaTypes* types = nullptr;
    bool chosen = false;
    if (config && SUCCEEDED(outputs[0]->EnumMediaTypes(&types))) {
      for (AM_MEDIA_TYPE* type = nullptr; !chosen && types->Next(1, &type, nullptr) == S_OK; DeleteMediaType(type)) {
        const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
        chosen = wave->nAvgBytesPerSec * 8 == kAudioBitrate && SUCCEEDED(config->SetFormat(type));
      }
      types->Release();
    }
    if (config) config->Release();
    ReleaseAll(outputs);
    return chosen;
  }
};

}  // namespace

int main() {
  const StBenchRegistry folder({LX_FILE_SOURCE, LX_CODECS});
  const std::string clip = folder.File("clip.avi");
  if (!folder.Registered() || !WriteClip(clip, "720x480")) {
    std::fprintf(stderr, "encode_bench: cannot register the modules or write the clip\n");
    return 1;
  }
  const std::string ourFile = folder.File("graph.avi"), theirFile = folder.File("ffmpeg.avi");
  const std::u16string wideClip(clip.begin(), clip.end()), wideTarget(ourFile.begin(), ourFile.end());
  return Compare("encode", [&] { return CEncodeGraph(wideClip, wideTarget).Run(); },
                 {"ffmpeg", "-nostdin", "-y", "-v", "error", "-i", clip, "-c:v", "mpeg4", "-vtag", "XVID", "-q:v",
                  std::to_string(kQuantiser), "-c:a", "libmp3lame", "-b:a", std::to_string(kAudioBitrate), theirFile});
}
