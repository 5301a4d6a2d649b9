// Conversions of a real clip through the system's own filters: an ffmpeg clip of 29.97 frames a
// second at 640x360 is decoded by the installed codecs, scaled by the "Video Scaler" to 320x240
// letterboxed (a size and aspect change), re-timed by the pulse regulator to 25 frames a second
// and written; ffprobe and ffmpeg read the file back.
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "codecstestsupport/MediaFixtures.h"
#include "com/Moniker.h"
#include "com/PropertyBag.h"
#include "com/Variant.h"
#include "dshow/ClassIds.h"
#include "dshow/Devices.h"
#include "dshow/Filters.h"
#include "dshow/Writers.h"
#include "filters/PulseFilters.h"
#include "filters/VideoFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "win32/CodePage.h"
#include "wmformat/WmFormat.h"

namespace {

constexpr double kSeconds = 3.0;

// 90 frames of 30000/1001 a second, in Motion JPEG.
std::string Clip() {
  return UMediaClips::Clip("ntsc.avi", "640x360:rate=30000/1001", "", kSeconds, {"-c:v", "mjpeg", "-q:v", "5", "-an"});
}

// The version 8 system profile whose name starts with "Version 8: <use> (".
TComPtr<IWMProfile> VideoOnlyProfile(const std::string& use) {
  TComPtr<IWMProfileManager> manager;
  if (FAILED(WMCreateProfileManager(manager.Receive()))) return {};
  DWORD count = 0;
  manager->GetSystemProfileCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    TComPtr<IWMProfile> profile;
    DWORD length = 0;
    if (FAILED(manager->LoadSystemProfile(i, profile.Receive())) || FAILED(profile->GetName(nullptr, &length))) continue;
    std::u16string name(length, u'\0');
    profile->GetName(name.data(), &length);
    if (WideToUtf8(name.c_str()).rfind("Version 8: " + use + " (", 0) == 0) return profile;
  }
  return {};
}

// The mean luma of rows [first, last) of the first picture of `file`, decoded by ffmpeg into
// 8-bit grey of `width` x `height`; -1 when it cannot be decoded.
double MeanLuma(const std::string& file, const std::string& grey, int width, int height, int first, int last) {
  if (UMediaCommands::Run({"ffmpeg", "-v", "error", "-y", "-i", file, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                           "gray", grey}) != 0)
    return -1;
  std::ifstream in(grey, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != static_cast<std::size_t>(width) * height) return -1;
  double sum = 0;
  for (int row = first; row < last; ++row)
    for (int x = 0; x < width; ++x) sum += static_cast<unsigned char>(bytes[static_cast<std::size_t>(row) * width + x]);
  return sum / ((last - first) * width);
}

// The compressor of the video compressor category named `friendlyName`, bound from its moniker.
TComPtr<IBaseFilter> VideoCompressor(const std::u16string& friendlyName) {
  const auto devices = CreateByClassId<ICreateDevEnum>(CLSID_SystemDeviceEnum, IID_ICreateDevEnum);
  TComPtr<IEnumMoniker> monikers;
  if (!devices || devices->CreateClassEnumerator(CLSID_VideoCompressorCategory, monikers.Receive(), 0) != S_OK)
    return {};
  for (TComPtr<IMoniker> moniker; monikers->Next(1, moniker.Receive(), nullptr) == S_OK;) {
    TComPtr<IPropertyBag> bag;
    if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.ReceiveVoid()))) continue;
    VARIANT value;
    VariantInit(&value);
    const bool named = SUCCEEDED(bag->Read(u"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR &&
                       friendlyName == value.bstrVal;
    VariantClear(&value);
    TComPtr<IBaseFilter> filter;
    if (named && SUCCEEDED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.ReceiveVoid())))
      return filter;
  }
  return {};
}

class ConversionTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_CODECS, LX_FILE_SOURCE, LX_PULSE_FILTERS, LX_VIDEO_FILTERS}); }

  // The clip decoded, then the "Video Scaler" set up as the runtime does for a 4:3 output of
  // another size, and the regulator at 25; in mChain, not yet connected.
  void AddConversion() {
    const std::string clip = Clip();
    ASSERT_FALSE(clip.empty()) << "ffmpeg could not write the clip";
    const TComPtr<IBaseFilter> file = Add(CLSID_AsyncReader, u"File");
    ASSERT_EQ(
        QueryAs<IFileSourceFilter>(file.Get(), IID_IFileSourceFilter)->Load(Utf8ToWide(clip.c_str()).c_str(), nullptr),
        S_OK);
    const TComPtr<IBaseFilter> scaler = Add(CLSID_ColorConverterFilter, u"Video Scaler");
    const TComPtr<IBaseFilter> regulator = Add(CLSID_PulseRegulatorFilter, u"Pulse Regulator");
    mChain = {file, Add(CLSID_AviSplitter, u"Splitter"), Add(CLSID_MjpegDecompressor, u"Decoder"), scaler, regulator};
    mScaler = QueryAs<IColorConverterFilter>(scaler.Get(), IID_IColorConverterFilter);
    ASSERT_EQ(mScaler->SetAutoSize(false), S_OK);
    ASSERT_EQ(mScaler->SetWidth(320), S_OK);
    ASSERT_EQ(mScaler->SetHeight(240), S_OK);
    ASSERT_EQ(mScaler->SetUseStreamAspectRatio(true), S_OK);
    ASSERT_EQ(mScaler->SetUseInputAspectRatio(false), S_OK);
    ASSERT_EQ(mScaler->SetOutputAspectRatio(4.0 / 3.0), S_OK);
    ASSERT_EQ(mScaler->SetVideoScaling(kLetterBox), S_OK);
    const auto pulse = QueryAs<IPulseRegulator>(regulator.Get(), IID_IPulseRegulator);
    ASSERT_EQ(pulse->SetFrameRate(25), S_OK);
    ASSERT_EQ(pulse->SetRegulate(true), S_OK);
  }
  // Connects the chain, runs it to its end and reads the file written back.
  void RunAndProbe(const std::string& output, const std::string& codec) {
    std::vector<IBaseFilter*> chain;
    for (const TComPtr<IBaseFilter>& filter : mChain) chain.push_back(filter.Get());
    Chain(chain);
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_EQ(NextEvent(), EC_COMPLETE);
    ASSERT_EQ(mControl->Stop(), S_OK);

    double inputAspect = 0;
    mScaler->GetInputAspectRatio(&inputAspect);
    EXPECT_DOUBLE_EQ(inputAspect, 640.0 / 360.0) << "taken from the stream";
    auto video = UMediaCommands::Probe(output, "v:0", true);
    EXPECT_EQ(video["codec_name"], codec);
    EXPECT_EQ(video["width"], "320");
    EXPECT_EQ(video["height"], "240");
    EXPECT_EQ(video["avg_frame_rate"], "25/1");
    EXPECT_EQ(video["nb_read_frames"], "75") << "90 frames of 29.97 fill 75 slots of 25";
    EXPECT_NEAR(std::stod(video["duration"].empty() ? "0" : video["duration"]), kSeconds, 0.1);

    // 16:9 on 4:3: the picture is 180 lines high, with black bars of 30 lines above and below.
    const std::string grey = mEnvironment.Config().File("first.gray");
    EXPECT_LT(MeanLuma(output, grey, 320, 240, 2, 26), 30) << "the bar above";
    EXPECT_LT(MeanLuma(output, grey, 320, 240, 214, 238), 30) << "the bar below";
    EXPECT_GT(MeanLuma(output, grey, 320, 240, 40, 200), 45) << "the picture between";
  }

  std::vector<TComPtr<IBaseFilter>> mChain;
  TComPtr<IColorConverterFilter> mScaler;
};

TEST_F(ConversionTest, AClipIsScaledRetimedAndWrittenAsWindowsMedia) {
  AddConversion();
  const std::string output = mEnvironment.Config().File("converted.wmv");
  const TComPtr<IBaseFilter> writer = Add(CLSID_WMAsfWriter, u"WMV Writer");
  const TComPtr<IWMProfile> profile = VideoOnlyProfile("Video only for broadband, 320x240");
  ASSERT_TRUE(profile);
  ASSERT_EQ(QueryAs<IConfigAsfWriter>(writer.Get(), IID_IConfigAsfWriter)->ConfigureFilterUsingProfile(profile.Get()),
            S_OK);
  ASSERT_EQ(QueryAs<IFileSinkFilter>(writer.Get(), IID_IFileSinkFilter)
                ->SetFileName(Utf8ToWide(output.c_str()).c_str(), nullptr),
            S_OK);
  mChain.push_back(writer);
  RunAndProbe(output, "wmv2");
}

TEST_F(ConversionTest, AClipIsScaledRetimedCompressedAndMuxedIntoAvi) {
  AddConversion();
  const std::string output = mEnvironment.Config().File("converted.avi");
  const TComPtr<IBaseFilter> compressor = VideoCompressor(u"Xvid MPEG-4 Codec");
  ASSERT_TRUE(compressor) << "the installed MPEG-4 compressor";
  ASSERT_EQ(mGraph->AddFilter(compressor.Get(), u"Video Compressor"), S_OK);
  const TComPtr<IBaseFilter> mux = Add(CLSID_AviMux, u"Avi Mux");
  const TComPtr<IBaseFilter> writer = Add(CLSID_FileWriter, u"File Writer");
  ASSERT_EQ(QueryAs<IFileSinkFilter>(writer.Get(), IID_IFileSinkFilter)
                ->SetFileName(Utf8ToWide(output.c_str()).c_str(), nullptr),
            S_OK);
  mChain.insert(mChain.end(), {compressor, mux, writer});
  RunAndProbe(output, "mpeg4");
}

}  // namespace
