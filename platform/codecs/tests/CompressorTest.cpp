// The compressors in graphs: each one is found in its category by its friendly name, takes the
// test sources' pictures and PCM (and decoded clips), and writes what ffprobe reads back with
// the codec, FOURCC, size, frame count, rate and channels named, through the AVI, WAV and MP3
// muxes and the File Writer; sizes and layouts an encoder
// cannot take are refused and leave nothing half connected. The ACM wrapper converts PCM.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "CTestPacketSource.h"
#include "CTestSink.h"
#include "CodecGraph.h"
#include "codecstestsupport/MediaFixtures.h"
#include "com/PropertyBag.h"
#include "dshow/Devices.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "dshow/Seeking.h"
#include "dshow/Sources.h"
#include "dshow/Writers.h"
#include "testsupport/Deadlines.h"
#include "win32/CodePage.h"
#include "win32/Profile.h"

namespace {

// A run of the video test source, and of the audio test source in seconds.
constexpr int kTestFrames = 30;
constexpr double kTestSeconds = 2.0;

// An entry of the first stream of `selector` as ffprobe reads it; empty when it cannot.
std::string Probed(const std::string& file, const std::string& selector, const std::string& entry,
                   bool countFrames = false) {
  // With nw=1:nk=1 ffprobe prints bare values, without section wrappers or key names, so the
  // output can be compared as it stands.
  std::vector<std::string> words{"ffprobe", "-v", "error", "-select_streams", selector};
  // Counting makes ffprobe decode the whole stream, which nb_read_frames needs; the other entries
  // come from the headers and are read without that cost.
  if (countFrames) words.push_back("-count_frames");
  words.insert(words.end(), {"-show_entries", entry, "-of", "default=nw=1:nk=1", file});
  std::string output;
  UMediaCommands::Run(words, &output);
  // The exit status is not looked at: a failed probe shows as an empty or unexpected string in the
  // caller's comparison. Without a newline find() gives npos and the whole output is kept.
  return output.substr(0, output.find('\n'));
}

// The types a pin offers.
std::vector<CMediaType> Offers(IPin* pin) {
  std::vector<CMediaType> types;
  TComPtr<IEnumMediaTypes> enumerator;
  // A missing pin and a refused enumeration both give an empty list, which the refusal test below
  // relies on for an unconnected output.
  if (!pin || FAILED(pin->EnumMediaTypes(enumerator.Receive()))) return types;
  AM_MEDIA_TYPE* type = nullptr;
  while (enumerator->Next(1, &type, nullptr) == S_OK) {
    // The list gets its own copy, since DeleteMediaType frees the enumerator's type and its format
    // block right after.
    types.emplace_back(*type);
    DeleteMediaType(type);
  }
  return types;
}

// Neither cast checks the format type or the block's length, so these are for types already known
// to hold a VIDEOINFOHEADER or a WAVEFORMATEX.
const VIDEOINFOHEADER& Video(const CMediaType& type) { return *reinterpret_cast<const VIDEOINFOHEADER*>(type.Format()); }
const WAVEFORMATEX& Wave(const CMediaType& type) { return *reinterpret_cast<const WAVEFORMATEX*>(type.Format()); }

class CompressorTest : public CodecGraph {
 protected:
  // The compressor of `category` named `friendlyName`, bound from its moniker and added; the
  // moniker's display name in *display.
  TComPtr<IBaseFilter> AddCompressor(REFCLSID category, const std::u16string& friendlyName,
                                     std::u16string* display = nullptr) {
    TComPtr<ICreateDevEnum> devices;
    TComPtr<IEnumMoniker> monikers;
    EXPECT_EQ(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                               devices.ReceiveVoid()),
              S_OK);
    // An empty category answers S_FALSE without an enumerator, hence the test for S_OK rather than
    // for success. The caller gets an empty pointer and has to check it.
    if (!devices || devices->CreateClassEnumerator(category, monikers.Receive(), 0) != S_OK) return {};
    for (TComPtr<IMoniker> moniker; monikers->Next(1, moniker.Receive(), nullptr) == S_OK;) {
      TComPtr<IPropertyBag> bag;
      // A moniker without a property bag is passed over, so one unreadable entry does not hide
      // those after it.
      if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.ReceiveVoid()))) continue;
      VARIANT value;
      VariantInit(&value);
      value.vt = VT_BSTR;
      // The comparison is done before VariantClear frees the string, and only its result is
      // carried on.
      const bool named = SUCCEEDED(bag->Read(u"FriendlyName", &value, nullptr)) && value.vt == VT_BSTR &&
                         friendlyName == value.bstrVal;
      VariantClear(&value);
      if (!named) continue;
      if (display) {
        LPOLESTR name = nullptr;
        // GetDisplayName allocates the name with the COM task allocator, so it is copied into
        // *display and then freed with CoTaskMemFree.
        moniker->GetDisplayName(nullptr, nullptr, &name);
        *display = name ? name : u"";
        CoTaskMemFree(name);
      }
      TComPtr<IBaseFilter> filter;
      // The first entry with the name settles it: a compressor that cannot be created records a
      // failure and comes back empty, with no search for a second one.
      EXPECT_EQ(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.ReceiveVoid()), S_OK);
      if (filter) {
        EXPECT_EQ(mGraph->AddFilter(filter.Get(), friendlyName.c_str()), S_OK);
      }
      return filter;
    }
    // Reached when the whole category was read without a match. The failure is recorded but does
    // not end the test, so callers still assert on the pointer.
    ADD_FAILURE() << "no compressor " << WideToUtf8(friendlyName.c_str());
    return {};
  }

  TComPtr<IBaseFilter> AddVideoTest(int mode) {
    TComPtr<IBaseFilter> source = Add(CLSID_VideoTestSource, u"Video Test");
    if (source) {
      // The mode decides which types the source offers, so it has to be set before VideoOffer
      // looks through them.
      EXPECT_EQ(QueryAs<IVideoTestSource>(source.Get(), IID_IVideoTestSource)->SetTestMode(mode), S_OK);
    }
    return source;
  }

  // The test source's offered type of `subtype` and size; invalid when it has none.
  static CMediaType VideoOffer(IBaseFilter* source, REFGUID subtype, LONG width, LONG height) {
    // The height is compared with its sign: the tables use positive ones, which for RGB means rows
    // stored from the bottom up. The first match is returned, and callers check IsValid before
    // connecting.
    for (const CMediaType& type : Offers(Pin(source, PINDIR_OUTPUT)))
      if (type.subtype == subtype && Video(type).bmiHeader.biWidth == width && Video(type).bmiHeader.biHeight == height)
        return type;
    return CMediaType();
  }
  static CMediaType AudioOffer(IBaseFilter* source, DWORD rate, WORD channels, WORD bits) {
    for (const CMediaType& type : Offers(Pin(source, PINDIR_OUTPUT)))
      if (Wave(type).nSamplesPerSec == rate && Wave(type).nChannels == channels && Wave(type).wBitsPerSample == bits)
        return type;
    return CMediaType();
  }

  // The mux of `format` ("avi", "wav", "mp3", "ogg") writing `file` through the File Writer: the
  // filter to connect the streams to.
  IBaseFilter* AddMux(const std::string& format, const std::string& file) {
    // at() throws for a name not in the map, so a misspelt format ends the test at once instead of
    // writing with a wrong mux.
    const std::map<std::string, CLSID> muxes = {{"avi", CLSID_AviMux}, {"wav", CLSID_WavMux}, {"mp3", CLSID_Mp3Mux}, {"ogg", CLSID_OggMux}};
    const TComPtr<IBaseFilter> mux = Add(muxes.at(format), u"Mux");
    const TComPtr<IBaseFilter> writer = Add(CLSID_FileWriter, u"File Writer");
    if (!mux || !writer) return nullptr;
    EXPECT_EQ(QueryAs<IFileSinkFilter>(writer.Get(), IID_IFileSinkFilter)
                  ->SetFileName(Utf8ToWide(file.c_str()).c_str(), nullptr),
              S_OK);
    // These references outlive the local pointers, which is what lets the returned mux and the
    // pair in mWriters be plain pointers.
    mOwn.push_back(mux);
    mOwn.push_back(writer);
    // Only noted here: RunToEnd joins the mux to its writer, after the test has connected the
    // streams to the mux's inputs.
    mWriters.emplace_back(mux.Get(), writer.Get());
    return mux.Get();
  }

  // The packets of the clip's first stream of `kind`, added; null when it has none.
  CTestPacketSource* AddPackets(const std::string& clip, AVMediaType kind, LPCWSTR name) {
    HRESULT hr = S_OK;
    auto* packets = new CTestPacketSource(clip, kind, &hr);
    // The reference is taken before the filter goes into the graph, so that it stays alive for the
    // caller even after it leaves the graph.
    mOwn.emplace_back(packets);
    EXPECT_EQ(hr, S_OK);
    AddOwn(packets, name);
    // A source that failed to open has been added all the same, but the caller gets null and can
    // stop on it.
    return SUCCEEDED(hr) ? packets : nullptr;
  }

  // The first free input of `filter`.
  static IPin* FreeInput(IBaseFilter* filter) {
    // The pins are asked for anew at each call, so a second stream gets the next input: the
    // conversion test connects video first and audio after it. Running past the last pin gives
    // null.
    for (size_t i = 0; IPin* pin = Pin(filter, PINDIR_INPUT, i); ++i) {
      TComPtr<IPin> peer;
      if (pin->ConnectedTo(peer.Receive()) != S_OK) return pin;
    }
    return nullptr;
  }
  HRESULT ConnectToMux(IBaseFilter* from, IBaseFilter* mux) {
    // With no type named, the compressor and the mux settle on one themselves.
    return mGraph->ConnectDirect(Pin(from, PINDIR_OUTPUT), FreeInput(mux), nullptr);
  }

  // Runs the graph to its end, the muxes' outputs connected to their writers first: true when
  // it completed.
  bool RunToEnd() {
    // With no mux in the graph the list is empty and this does nothing, as in the ACM test, which
    // ends in a CTestSink.
    for (const auto& [mux, writer] : mWriters)
      if (mGraph->ConnectDirect(Pin(mux, PINDIR_OUTPUT), Pin(writer, PINDIR_INPUT), nullptr) != S_OK) return false;
    // Cleared so that a later call in the same test does not try to connect pins already joined.
    mWriters.clear();
    if (mControl->Run() != S_OK) return false;
    // The first event decides: EC_ERRORABORT or another code makes the result false. The graph is
    // stopped either way, so files are probed only after their writers have stopped.
    const LONG code = NextEvent();
    mControl->Stop();
    return code == EC_COMPLETE;
  }

  std::string File(const std::string& name) { return mEnvironment.Config().File(name); }

  std::vector<TComPtr<IBaseFilter>> mOwn;
  std::vector<std::pair<IBaseFilter*, IBaseFilter*>> mWriters;  // held by mOwn
};

// A row of the video table: layout and size choose the source's offer, and the other fields are
// what ffprobe has to read back from the file.
struct SVideoCase {
  const char16_t* name;
  GUID layout;
  LONG width, height;
  const char* codec;
  const char* fourCC;
  int rate;  // frames per second, rounded
};

TEST_F(CompressorTest, EachVideoCompressorWritesItsCodecFourccSizeFramesAndRate) {
  // The layouts differ from row to row so that both RGB and YUV inputs are tried, and the sizes
  // are among those the source offers in mode 1. DV comes twice, for its 576-line and its 480-line
  // picture.
  const SVideoCase cases[] = {
      {u"Xvid MPEG-4 Codec", MEDIASUBTYPE_YV12, 352, 288, "mpeg4", "XVID", 25},
      {u"DivX MPEG-4 Codec", MEDIASUBTYPE_YUY2, 352, 288, "mpeg4", "DX50", 25},
      {u"Microsoft MPEG-4 Video Codec V2", MEDIASUBTYPE_RGB24, 352, 240, "msmpeg4v2", "MP42", 30},
      {u"Microsoft MPEG-4 Video Codec V3", MEDIASUBTYPE_IYUV, 352, 288, "msmpeg4v3", "MP43", 25},
      {u"MJPEG Compressor", MEDIASUBTYPE_RGB32, 352, 288, "mjpeg", "MJPG", 25},
      {u"DV Video Encoder", MEDIASUBTYPE_YUY2, 720, 576, "dvvideo", "dvsd", 25},
      {u"DV Video Encoder", MEDIASUBTYPE_UYVY, 720, 480, "dvvideo", "dvsd", 30},
      {u"HuffYUV Lossless Codec", MEDIASUBTYPE_RGB24, 352, 288, "huffyuv", "HFYU", 25},
      {u"Cinepak Codec by Radius", MEDIASUBTYPE_RGB24, 352, 288, "cinepak", "cvid", 25},
      {u"Microsoft Video 1", MEDIASUBTYPE_RGB32, 352, 288, "msvideo1", "MSVC", 25},
  };
  for (const SVideoCase& test : cases) {
    SCOPED_TRACE(WideToUtf8(test.name) + " " + std::to_string(test.height));
    NewGraph();
    const TComPtr<IBaseFilter> source = AddVideoTest(1);
    const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_VideoCompressorCategory, test.name);
    ASSERT_TRUE(source && compressor);
    const CMediaType offer = VideoOffer(source.Get(), test.layout, test.width, test.height);
    ASSERT_TRUE(offer.IsValid());
    // Naming the offer keeps the pins from settling on another layout or size, which would pass
    // without testing this row.
    ASSERT_EQ(mGraph->ConnectDirect(Pin(source.Get(), PINDIR_OUTPUT), Pin(compressor.Get(), PINDIR_INPUT), &offer),
              S_OK);
    // The height keeps the two DV rows apart: video-dvsd576.avi and video-dvsd480.avi.
    const std::string file = File("video-" + std::string(test.fourCC) + std::to_string(test.height) + ".avi");
    IBaseFilter* mux = AddMux("avi", file);
    ASSERT_EQ(ConnectToMux(compressor.Get(), mux), S_OK);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Probed(file, "v:0", "stream=codec_name"), test.codec);
    EXPECT_EQ(Probed(file, "v:0", "stream=codec_tag_string"), test.fourCC);
    EXPECT_EQ(Probed(file, "v:0", "stream=width"), std::to_string(test.width));
    EXPECT_EQ(Probed(file, "v:0", "stream=height"), std::to_string(test.height));
    // The frames are decoded and counted, so a header that merely claims the right number would
    // not pass.
    EXPECT_EQ(Probed(file, "v:0", "stream=nb_read_frames", true), std::to_string(kTestFrames));
    // ffprobe writes the rate as a fraction: 25/1 gives 25, and one such as 30000/1001 is 29.97
    // and rounds to 30. The slash is asserted first because both halves are parsed as numbers.
    const std::string rate = Probed(file, "v:0", "stream=avg_frame_rate");
    const size_t slash = rate.find('/');
    ASSERT_NE(slash, std::string::npos) << rate;
    EXPECT_EQ(std::lround(std::stod(rate.substr(0, slash)) / std::stod(rate.substr(slash + 1))), test.rate);
  }
}

// A row of the audio table: rate, channels and bits choose the source's offer. The format picks
// the mux and is also the file's extension.
struct SAudioCase {
  const char16_t* name;
  DWORD rate;
  WORD channels, bits;
  const char* format;  // the muxer
  const char* codec;
};

TEST_F(CompressorTest, EachAudioCompressorWritesItsCodecRateChannelsAndLength) {
  // Encoders with two rows are tried in another container or at another rate, channel count or
  // sample size, since a format block that suits one mux may not suit another.
  const SAudioCase cases[] = {
      {u"PCM", 22050, 1, 8, "wav", "pcm_u8"},
      {u"PCM", 44100, 2, 16, "avi", "pcm_s16le"},
      {u"MPEG Layer-3", 44100, 2, 16, "avi", "mp3"},
      {u"MPEG Layer-3", 22050, 1, 16, "mp3", "mp3"},
      {u"IMA ADPCM", 22050, 2, 16, "wav", "adpcm_ima_wav"},
      {u"Microsoft ADPCM", 11025, 1, 16, "avi", "adpcm_ms"},
      {u"CCITT A-Law", 8000, 1, 16, "wav", "pcm_alaw"},
      {u"CCITT u-Law", 8000, 1, 8, "wav", "pcm_mulaw"},
      {u"Windows Media Audio V2", 44100, 2, 16, "avi", "wmav2"},
      {u"Vorbis Encoder", 44100, 2, 16, "ogg", "vorbis"},
      {u"Vorbis Encoder", 22050, 1, 8, "ogg", "vorbis"},
      {u"AC3", 48000, 2, 16, "avi", "ac3"},
      {u"AC3", 32000, 1, 16, "wav", "ac3"},
  };
  for (const SAudioCase& test : cases) {
    SCOPED_TRACE(WideToUtf8(test.name) + " " + std::to_string(test.rate));
    NewGraph();
    const TComPtr<IBaseFilter> source = Add(CLSID_AudioTestSource, u"Audio Test");
    const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_AudioCompressorCategory, test.name);
    ASSERT_TRUE(source && compressor);
    const CMediaType offer = AudioOffer(source.Get(), test.rate, test.channels, test.bits);
    ASSERT_TRUE(offer.IsValid());
    // The input is connected before the output's types are read, because the compressor derives
    // them from it.
    ASSERT_EQ(mGraph->ConnectDirect(Pin(source.Get(), PINDIR_OUTPUT), Pin(compressor.Get(), PINDIR_INPUT), &offer),
              S_OK);
    // Every format offered is one the encoder writes at the input's rate and channels.
    const std::vector<CMediaType> formats = Offers(Pin(compressor.Get(), PINDIR_OUTPUT));
    ASSERT_FALSE(formats.empty());
    for (const CMediaType& format : formats) {
      EXPECT_EQ(Wave(format).nSamplesPerSec, test.rate);
      EXPECT_EQ(Wave(format).nChannels, test.channels);
      // An average rate of zero would leave the muxes and the bitrate checks without a usable
      // figure.
      EXPECT_GT(Wave(format).nAvgBytesPerSec, 0u);
    }
    // Codec, rate and extension together tell the rows apart, as in audio-mp344100.avi and
    // audio-mp322050.mp3.
    const std::string file = File("audio-" + std::string(test.codec) + std::to_string(test.rate) + "." + test.format);
    IBaseFilter* mux = AddMux(test.format, file);
    ASSERT_EQ(ConnectToMux(compressor.Get(), mux), S_OK);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Probed(file, "a:0", "stream=codec_name"), test.codec);
    EXPECT_EQ(Probed(file, "a:0", "stream=sample_rate"), std::to_string(test.rate));
    EXPECT_EQ(Probed(file, "a:0", "stream=channels"), std::to_string(test.channels));
    // Decoded to the end: the tone's whole length, give or take an encoder's frame.
    std::string decoded;
    // Decoding to 16-bit mono at 8000 Hz makes the length a matter of counting: two seconds are
    // 32000 bytes, and 32000 / 2 / 8000 = 2.0. The 0.08 s allowed are 640 samples either way.
    UMediaCommands::Run({"ffmpeg", "-v", "error", "-i", file, "-f", "s16le", "-ac", "1", "-ar", "8000", "-"}, &decoded);
    EXPECT_NEAR(decoded.size() / 2 / 8000.0, kTestSeconds, 0.08);
  }
}

TEST_F(CompressorTest, MpegLayer3OffersTheBitratesOfItsRateAndWritesTheOneSet) {
  const TComPtr<IBaseFilter> source = Add(CLSID_AudioTestSource, u"Audio Test");
  const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_AudioCompressorCategory, u"MPEG Layer-3");
  ASSERT_TRUE(source && compressor);
  IPin* output = Pin(compressor.Get(), PINDIR_OUTPUT);
  const TComPtr<IAMStreamConfig> config = QueryAs<IAMStreamConfig>(output, IID_IAMStreamConfig);
  AM_MEDIA_TYPE* none = nullptr;
  // Tried before the input is connected, while the encoder does not yet know a rate or a channel
  // count.
  EXPECT_EQ(config->SetFormat(nullptr), VFW_E_NOT_CONNECTED) << "formats come from the input";
  const CMediaType offer = AudioOffer(source.Get(), 44100, 2, 16);
  ASSERT_EQ(mGraph->ConnectDirect(Pin(source.Get(), PINDIR_OUTPUT), Pin(compressor.Get(), PINDIR_INPUT), &offer), S_OK);
  std::vector<DWORD> bitrates;
  CMediaType chosen;
  for (const CMediaType& format : Offers(output)) {
    // The format holds bytes a second, so 16000 x 8 is the 128000 looked for.
    bitrates.push_back(Wave(format).nAvgBytesPerSec * 8);
    if (bitrates.back() == 128000) chosen = format;
  }
  const std::vector<DWORD> mpeg1 = {32000,  40000,  48000,  56000,  64000,  80000,  96000,
                                    112000, 128000, 160000, 192000, 224000, 256000, 320000};
  // Comparing the vectors whole also checks the order, rising from 32000, and that no bitrate is
  // offered twice.
  EXPECT_EQ(bitrates, mpeg1) << "44.1 kHz takes the MPEG-1 bitrates only (no 144 kbit/s)";
  ASSERT_TRUE(chosen.IsValid());
  ASSERT_EQ(config->SetFormat(&chosen), S_OK);
  // GetFormat hands out an allocated type, freed below once it has been compared with the one set.
  ASSERT_EQ(config->GetFormat(&none), S_OK);
  EXPECT_TRUE(CMediaType(*none) == chosen);
  DeleteMediaType(none);
  // Setting a format narrows the offers to that one, so the mux connected next cannot settle on
  // another bitrate.
  ASSERT_EQ(Offers(output).size(), 1u) << "the format set is the one offered";
  const std::string file = File("mp3-128.avi");
  IBaseFilter* mux = AddMux("avi", file);
  ASSERT_EQ(ConnectToMux(compressor.Get(), mux), S_OK);
  // The same format that was accepted a moment ago is refused now, so the connection is the sole
  // reason.
  EXPECT_EQ(config->SetFormat(&chosen), VFW_E_ALREADY_CONNECTED) << "the output is connected";
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Probed(file, "a:0", "stream=bit_rate"), "128000");
}

TEST_F(CompressorTest, WhatTheMp3EncoderAnswersIsAskedOnceAndKeptInCodecsIni) {
  const std::string ini = mEnvironment.DataFolder() + "codecs.ini";
  const char* const section = "Encoders";
  const char* const at128 = "libmp3lame 44100 Hz 2 channels 128000 bps";
  const char* const at320 = "libmp3lame 44100 Hz 2 channels 320000 bps";
  const auto read = [&](const char* key) {
    char text[4096] = "";
    // A missing key gives the empty default, which is how the checks below tell that nothing was
    // kept.
    GetPrivateProfileStringA(section, key, "", text, sizeof text, ini.c_str());
    return std::string(text);
  };
  // Each call makes a new source and compressor and removes them again, so an answer cannot come
  // from an earlier filter's own members, and the one graph serves the whole test.
  const auto offers = [&] {
    const TComPtr<IBaseFilter> source = Add(CLSID_AudioTestSource, u"Audio Test");
    const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_AudioCompressorCategory, u"MPEG Layer-3");
    std::vector<CMediaType> found;
    if (!source || !compressor) return found;
    const CMediaType offer = AudioOffer(source.Get(), 44100, 2, 16);
    EXPECT_EQ(mGraph->ConnectDirect(Pin(source.Get(), PINDIR_OUTPUT), Pin(compressor.Get(), PINDIR_INPUT), &offer),
              S_OK);
    found = Offers(Pin(compressor.Get(), PINDIR_OUTPUT));
    EXPECT_EQ(mGraph->RemoveFilter(compressor.Get()), S_OK);
    EXPECT_EQ(mGraph->RemoveFilter(source.Get()), S_OK);
    return found;
  };
  const auto bitrates = [&] {
    std::vector<DWORD> found;
    for (const CMediaType& format : offers()) found.push_back(Wave(format).nAvgBytesPerSec * 8);
    return found;
  };
  const auto sampleSizeAt128 = [&] {
    for (const CMediaType& format : offers())
      if (Wave(format).nAvgBytesPerSec * 8 == 128000) return format.lSampleSize;
    // Zero means that 128 kbit/s was not offered; the comparisons with the asked size then fail.
    return ULONG{0};
  };
  // The first call puts the questions to the encoder and fills the file; the kept lines are read
  // only after it.
  const std::vector<DWORD> asked = bitrates();
  ASSERT_EQ(asked.size(), 14u);
  const std::string kept128 = read(at128), kept320 = read(at320);
  ASSERT_FALSE(kept128.empty()) << "each answer is kept under its question";
  ASSERT_FALSE(kept320.empty());
  EXPECT_FALSE(read("Version").empty());
  const ULONG askedSampleSize = sampleSizeAt128();

  // The file is believed: an answer changed there (its sample size, the seventh word) is what
  // the next compressor offers.
  std::vector<std::string> words;
  std::istringstream split(kept128);
  for (std::string word; split >> word;) words.push_back(word);
  // The line splits at spaces into eight words. The test uses two of them: index 5 is the sample
  // size, and index 7 the wave format, written with two characters a byte.
  ASSERT_EQ(words.size(), 8u);
  // Seven more than the encoder's own answer, so a compressor offering this size can only have
  // taken it from the file.
  words[5] = std::to_string(askedSampleSize + 7);
  const auto joined = [](const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
  };
  // Joined before the last word is replaced: `edited` is a whole line with a changed size, while
  // `oneByte` has the changed size and a format of a single byte.
  const std::string edited = joined(words);
  words[7] = "00";
  const std::string oneByte = joined(words);
  ASSERT_TRUE(WritePrivateProfileStringA(section, at128, edited.c_str(), ini.c_str()));
  EXPECT_EQ(sampleSizeAt128(), askedSampleSize + 7);

  struct SDamage {
    const char* name;
    const char* key;
    std::string value;
  };
  // At two characters a byte, cutting three leaves half a byte at the end, and cutting four drops
  // two whole bytes, so that the format reads well but is too short for what it declares. The
  // 320000 answer is a sound line under the wrong key.
  const SDamage damages[] = {
      {"a line that does not read back whole is asked again", at128, kept128.substr(0, kept128.size() - 3)},
      {"a wave format cut short of its extra bytes is asked again", at128, kept128.substr(0, kept128.size() - 4)},
      {"a format of one byte is asked again", at128, oneByte},
      {"the answer to another question is asked again", at128, kept320},
      {"an answer of another libavcodec is asked again", "Version", "1"},
  };
  for (const SDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Each round starts from the believed line with the changed size. Damage to the key at128
    // overwrites it; damage to Version leaves it in place, so the changed size must vanish for the
    // version's sake alone.
    ASSERT_TRUE(WritePrivateProfileStringA(section, at128, edited.c_str(), ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA(section, damage.key, damage.value.c_str(), ini.c_str()));
    // This call meets the damaged file and has the encoder asked again; the two checks after it
    // see what was offered and written back as a result.
    EXPECT_EQ(bitrates(), asked);
    EXPECT_EQ(sampleSizeAt128(), askedSampleSize);
    // Comparing the whole line matters for the shortened ones, whose sample size was right from
    // the start.
    EXPECT_EQ(read(at128), kept128) << "the answer asked again is kept again";
  }
}

TEST_F(CompressorTest, SizesAndLayoutsTheEncoderCannotTakeAreRefusedWithNothingLeftConnected) {
  struct SRefusal {
    const char16_t* name;
    int mode;
    GUID layout;
    LONG width, height;
    bool taken;
  };
  // Cinepak and Microsoft Video 1 work in blocks of 4 x 4: 322 leaves 2 over, while 324 = 4 x 81
  // and 244 = 4 x 61 fit. The MPEG-4 encoder wants even sizes, so 321 x 241 is refused and 322 x
  // 242 taken. DV has fixed picture sizes.
  const SRefusal cases[] = {
      {u"Cinepak Codec by Radius", 0, MEDIASUBTYPE_RGB24, 322, 242, false},
      {u"Cinepak Codec by Radius", 0, MEDIASUBTYPE_RGB24, 324, 244, true},
      {u"Microsoft Video 1", 0, MEDIASUBTYPE_RGB32, 322, 242, false},
      {u"Xvid MPEG-4 Codec", 0, MEDIASUBTYPE_RGB24, 321, 241, false},
      {u"Xvid MPEG-4 Codec", 0, MEDIASUBTYPE_YV12, 322, 242, true},
      {u"DV Video Encoder", 1, MEDIASUBTYPE_YUY2, 352, 288, false},
      {u"DV Video Encoder", 1, MEDIASUBTYPE_YUY2, 720, 576, true},
  };
  for (const SRefusal& test : cases) {
    SCOPED_TRACE(WideToUtf8(test.name) + " " + std::to_string(test.width) + "x" + std::to_string(test.height));
    NewGraph();
    const TComPtr<IBaseFilter> source = AddVideoTest(test.mode);
    const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_VideoCompressorCategory, test.name);
    ASSERT_TRUE(source && compressor);
    const CMediaType offer = VideoOffer(source.Get(), test.layout, test.width, test.height);
    // The source does offer the type, so a refusal can only come from the compressor.
    ASSERT_TRUE(offer.IsValid());
    IPin* input = Pin(compressor.Get(), PINDIR_INPUT);
    IPin* output = Pin(compressor.Get(), PINDIR_OUTPUT);
    const HRESULT hr = mGraph->ConnectDirect(Pin(source.Get(), PINDIR_OUTPUT), input, &offer);
    EXPECT_EQ(SUCCEEDED(hr), test.taken) << std::hex << hr;
    // The accepted rows show that the same connection works at a fitting size; the checks below
    // are for refusals.
    if (test.taken) continue;
    TComPtr<IPin> peer;
    EXPECT_EQ(input->ConnectedTo(peer.Receive()), VFW_E_NOT_CONNECTED);
    EXPECT_TRUE(Offers(output).empty()) << "a refused input gives no output type";
    // This sink takes any valid type, so a failure to connect is down to the compressor having
    // none to give.
    CTestSink* sink = new CTestSink();
    mOwn.emplace_back(sink);
    AddOwn(sink, u"Sink");
    EXPECT_TRUE(FAILED(Connect(compressor.Get(), sink)));
  }
}

TEST_F(CompressorTest, TheCategoriesNameEachCompressorByFourccOrFormatTag) {
  // The second name is the end of the moniker's display name: the FOURCC for video, and for audio
  // the format tag in decimal followed by the name, as 85 (0x55) for MPEG Layer-3 and 8192
  // (0x2000) for AC3.
  const std::pair<REFCLSID, std::pair<std::u16string, std::u16string>> cases[] = {
      {CLSID_VideoCompressorCategory, {u"MJPEG Compressor", u"MJPG"}},
      {CLSID_VideoCompressorCategory, {u"DV Video Encoder", u"dvsd"}},
      {CLSID_VideoCompressorCategory, {u"Xvid MPEG-4 Codec", u"XVID"}},
      {CLSID_AudioCompressorCategory, {u"PCM", u"1PCM"}},
      {CLSID_AudioCompressorCategory, {u"MPEG Layer-3", u"85MPEG Layer-3"}},
      {CLSID_AudioCompressorCategory, {u"Windows Media Audio V2", u"353Windows Media Audio V2"}},
      {CLSID_AudioCompressorCategory, {u"Vorbis Encoder", u"22127Vorbis Encoder"}},
      {CLSID_AudioCompressorCategory, {u"AC3", u"8192AC3"}},
  };
  for (const auto& [category, names] : cases) {
    SCOPED_TRACE(WideToUtf8(names.first.c_str()));
    std::u16string display;
    EXPECT_TRUE(AddCompressor(category, names.first, &display));
    // The backslash makes the whole last part count: without it a longer tag such as 185MPEG
    // Layer-3 would match as well.
    const std::u16string tail = u"\\" + names.second;
    // Checked first because the sizes are unsigned: a shorter name would wrap the subtraction and
    // make substr throw.
    ASSERT_GE(display.size(), tail.size());
    EXPECT_EQ(display.substr(display.size() - tail.size()), tail) << WideToUtf8(display.c_str());
  }
}

TEST_F(CompressorTest, VideoCompressionMapsQualityAndAnswersThatThereAreNoDialogs) {
  const TComPtr<IBaseFilter> mjpeg = AddCompressor(CLSID_VideoCompressorCategory, u"MJPEG Compressor");
  const TComPtr<IBaseFilter> cinepak = AddCompressor(CLSID_VideoCompressorCategory, u"Cinepak Codec by Radius");
  ASSERT_TRUE(mjpeg && cinepak);
  const TComPtr<IAMVideoCompression> compression =
      QueryAs<IAMVideoCompression>(Pin(mjpeg.Get(), PINDIR_OUTPUT), IID_IAMVideoCompression);
  ASSERT_TRUE(compression);
  double quality = 0;
  // 1.0 is the top of the range and still valid; 1.5 below lies outside it and is refused.
  EXPECT_EQ(compression->put_Quality(1.0), S_OK);
  EXPECT_EQ(compression->get_Quality(&quality), S_OK);
  EXPECT_EQ(quality, 1.0);
  EXPECT_EQ(compression->put_Quality(1.5), E_INVALIDARG);
  EXPECT_EQ(QueryAs<IAMVideoCompression>(Pin(cinepak.Get(), PINDIR_OUTPUT), IID_IAMVideoCompression)->put_Quality(0.5),
            E_NOTIMPL)
      << "Cinepak has no quantiser";
  const TComPtr<IAMVfwCompressDialogs> dialogs = QueryAs<IAMVfwCompressDialogs>(mjpeg.Get(), IID_IAMVfwCompressDialogs);
  ASSERT_TRUE(dialogs);
  // The query forms ask whether a dialog exists, and S_FALSE is a successful no; asking for the
  // dialog itself has to fail.
  EXPECT_EQ(dialogs->ShowDialog(VfwCompressDialog_QueryConfig, nullptr), S_FALSE);
  EXPECT_EQ(dialogs->ShowDialog(VfwCompressDialog_QueryAbout, nullptr), S_FALSE);
  EXPECT_TRUE(FAILED(dialogs->ShowDialog(VfwCompressDialog_Config, nullptr)));
  TComPtr<IDVEnc> none;
  // IDVEnc belongs to the DV encoder alone, so that another compressor is not taken for one by
  // whoever asks.
  EXPECT_EQ(mjpeg->QueryInterface(IID_IDVEnc, none.ReceiveVoid()), E_NOINTERFACE);
  const TComPtr<IBaseFilter> dv = AddCompressor(CLSID_VideoCompressorCategory, u"DV Video Encoder");
  const TComPtr<IDVEnc> dvEnc = QueryAs<IDVEnc>(dv.Get(), IID_IDVEnc);
  ASSERT_TRUE(dvEnc);
  EXPECT_EQ(dvEnc->put_IFormatResolution(DVENCODERVIDEOFORMAT_PAL, DVENCODERFORMAT_DVSD, DVENCODERRESOLUTION_720x480,
                                         FALSE, nullptr),
            S_OK);
  // The same call as before save for the video format, so the refusal is due to 1999, which is
  // neither PAL nor NTSC.
  EXPECT_EQ(dvEnc->put_IFormatResolution(1999, DVENCODERFORMAT_DVSD, DVENCODERRESOLUTION_720x480, FALSE, nullptr),
            E_INVALIDARG);
}

TEST_F(CompressorTest, AHigherQualityWritesALargerFile) {
  std::map<double, double> sizes;
  for (double quality : {0.1, 0.9}) {
    NewGraph();
    const TComPtr<IBaseFilter> source = AddVideoTest(1);
    const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_VideoCompressorCategory, u"Xvid MPEG-4 Codec");
    ASSERT_TRUE(source && compressor);
    // The quality is set before the pins are connected, so it has to survive the encoder's being
    // set up for the input.
    ASSERT_EQ(QueryAs<IAMVideoCompression>(Pin(compressor.Get(), PINDIR_OUTPUT), IID_IAMVideoCompression)
                  ->put_Quality(quality),
              S_OK);
    const CMediaType offer = VideoOffer(source.Get(), MEDIASUBTYPE_YV12, 352, 288);
    ASSERT_EQ(mGraph->ConnectDirect(Pin(source.Get(), PINDIR_OUTPUT), Pin(compressor.Get(), PINDIR_INPUT), &offer),
              S_OK);
    const std::string file = File("quality" + std::to_string(quality) + ".avi");
    ASSERT_EQ(ConnectToMux(compressor.Get(), AddMux("avi", file)), S_OK);
    ASSERT_TRUE(RunToEnd());
    // format=size is the size of the whole file in bytes, whatever stream is selected. The keys
    // are the same literals as in the loop, so the lookups below find them exactly.
    sizes[quality] = std::atof(Probed(file, "v:0", "format=size").c_str());
  }
  // The test source's bars move by whole pixels: its predicted frames cost about the same at any
  // quantiser, and the difference is in the key frames (over twice the size at quality 0.9).
  EXPECT_GT(sizes[0.9], sizes[0.1] * 1.2);
}

TEST_F(CompressorTest, TheVideoTestSourceOffersGranularitiesInModeZeroAndTheFixedSizesInModeOne) {
  const TComPtr<IBaseFilter> source = AddVideoTest(0);
  ASSERT_TRUE(source);
  std::set<LONG> granularities;
  for (const CMediaType& type : Offers(Pin(source.Get(), PINDIR_OUTPUT))) {
    EXPECT_EQ(type.formattype, FORMAT_VideoInfo);
    // Taken modulo 64, a width shows by how much it misses a large block: 321 gives 1, 322 gives 2
    // and 324 gives 4. The set holds each remainder once, however many layouts repeat the size.
    granularities.insert(Video(type).bmiHeader.biWidth % 64);
  }
  EXPECT_EQ(granularities, (std::set<LONG>{1, 2, 4, 8, 16, 32}));
  // The mode is changed on the same filter, and the offers read next have to follow it.
  ASSERT_EQ(QueryAs<IVideoTestSource>(source.Get(), IID_IVideoTestSource)->SetTestMode(1), S_OK);
  std::set<std::pair<LONG, LONG>> sizes;
  for (const CMediaType& type : Offers(Pin(source.Get(), PINDIR_OUTPUT)))
    sizes.insert({Video(type).bmiHeader.biWidth, Video(type).bmiHeader.biHeight});
  // Each layout repeats the sizes, and the set reduces them to the ten different ones.
  EXPECT_EQ(sizes.size(), 10u);
  EXPECT_TRUE(sizes.count({720, 480}) && sizes.count({352, 240}) && sizes.count({704, 576}));
  EXPECT_EQ(QueryAs<IVideoTestSource>(source.Get(), IID_IVideoTestSource)->SetTestMode(2), E_INVALIDARG);
}

TEST_F(CompressorTest, AClipDecodedByTheModuleIsCompressedFrameForFrame) {
  const std::string clip = UMediaClips::Clip("compress-input.avi", "320x240:rate=25", "", 2.0,
                                             {"-c:v", "mpeg4", "-vtag", "XVID"});
  ASSERT_FALSE(clip.empty());
  CTestPacketSource* packets = AddPackets(clip, AVMEDIA_TYPE_VIDEO, u"Packets");
  ASSERT_TRUE(packets);
  const TComPtr<IBaseFilter> decoder = Add(CLSID_XvidDecoder, u"Decoder");
  const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_VideoCompressorCategory, u"MJPEG Compressor");
  // The source is a packet stream, so the compressor gets its pictures from the module's own
  // decoder, with the type the two agree on.
  ASSERT_EQ(Connect(packets, decoder.Get()), S_OK);
  ASSERT_EQ(Connect(decoder.Get(), compressor.Get()), S_OK);
  const std::string file = File("decoded-mjpeg.avi");
  ASSERT_EQ(ConnectToMux(compressor.Get(), AddMux("avi", file)), S_OK);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Probed(file, "v:0", "stream=codec_name"), "mjpeg");
  EXPECT_EQ(Probed(file, "v:0", "stream=width"), "320");
  // Two seconds at 25 frames a second are 50; a picture dropped or repeated on the way would show
  // here.
  EXPECT_EQ(Probed(file, "v:0", "stream=nb_read_frames", true), "50");
}

// Pictures of 640 x 480 and more go to two MPEG-4 encoders that take groups of pictures in turn:
// the file reads back as one encoder's would, every picture in its place, a key frame at least
// every interval (the encoder's 12), and it decodes without an error.
TEST_F(CompressorTest, EncodersInTurnWriteAStreamThatReadsBackAsOneEncodersDoes) {
  const std::string clip = UMediaClips::Clip("compress-640.avi", "640x480:rate=25", "", 2.0,
                                             {"-c:v", "mpeg4", "-vtag", "XVID"});
  ASSERT_FALSE(clip.empty());
  CTestPacketSource* packets = AddPackets(clip, AVMEDIA_TYPE_VIDEO, u"Packets");
  ASSERT_TRUE(packets);
  const TComPtr<IBaseFilter> decoder = Add(CLSID_XvidDecoder, u"Decoder");
  const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_VideoCompressorCategory, u"Xvid MPEG-4 Codec");
  ASSERT_EQ(Connect(packets, decoder.Get()), S_OK);
  ASSERT_EQ(Connect(decoder.Get(), compressor.Get()), S_OK);
  const std::string file = File("in-turn.avi");
  ASSERT_EQ(ConnectToMux(compressor.Get(), AddMux("avi", file)), S_OK);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Probed(file, "v:0", "stream=width"), "640");
  EXPECT_EQ(Probed(file, "v:0", "stream=height"), "480");
  EXPECT_EQ(Probed(file, "v:0", "stream=nb_read_frames", true), "50");
  // Both durations are compared as printed text, so they have to agree to the last digit shown.
  EXPECT_EQ(Probed(file, "v:0", "stream=duration"), Probed(clip, "v:0", "stream=duration"));
  std::string flags, errors;
  UMediaCommands::Run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts,flags", "-of",
                       "csv=p=0", file},
                      &flags);
  std::vector<int> keys;
  std::istringstream lines(flags);
  // A line reads like 12,K__ : the flags are searched for the key mark, and atoi stops at the
  // comma and returns the time, here counted in frames.
  for (std::string line; std::getline(lines, line);)
    if (line.find(",K") != std::string::npos) keys.push_back(std::atoi(line.c_str()));
  // Key frames 12 apart in 50 pictures: the fifth group starts at 48 and holds just two. A group
  // out of place or a key frame too many changes the list.
  EXPECT_EQ(keys, (std::vector<int>{0, 12, 24, 36, 48})) << flags;
  // With -xerror and explode a decoding error ends ffmpeg with a failing status instead of being
  // concealed, which gives the zero its meaning.
  EXPECT_EQ(UMediaCommands::Run({"ffmpeg", "-nostdin", "-v", "error", "-xerror", "-err_detect", "explode", "-i", file, "-f", "null", "-"}), 0)
      << "the stream decodes cleanly";
}

// A seek while the graph runs flushes the video compressor, whose encoders work on threads of
// their own (one encoder at 320 x 240, two in turn at 640 x 480, the flush in the middle of a
// group): nothing of the old position follows the flush, and the encoded stream starts again
// (its first packet a discontinuity) at the new position's first picture, to the clip's end.
class CompressorSeekTest : public CompressorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CompressorSeekTest, ASeekWhileRunningStartsTheEncodedStreamAgainAtTheNewPosition) {
  // The fixture registers only the codecs, and this test reads its clip through the file source as
  // well.
  ASSERT_EQ(RunRegsvr(LX_REGSVR, {LX_FILE_SOURCE}, mEnvironment.Config().File("regsvr.log")), 0);
  const std::string size = GetParam();
  const std::string clip = UMediaClips::Clip("compress-" + size + ".avi", size + ":rate=25", "", 2.0,
                                             {"-c:v", "mpeg4", "-vtag", "XVID"});
  ASSERT_FALSE(clip.empty());
  // Each char becomes one UTF-16 unit, which is right for plain ASCII paths.
  const std::u16string path(clip.begin(), clip.end());
  TComPtr<IBaseFilter> source;
  ASSERT_EQ(mGraph->AddSourceFilter(path.c_str(), u"File", source.Receive()), S_OK);
  const TComPtr<IBaseFilter> splitter = Add(CLSID_AviSplitter, u"Splitter");
  const TComPtr<IBaseFilter> decoder = Add(CLSID_XvidDecoder, u"Decoder");
  const TComPtr<IBaseFilter> compressor = AddCompressor(CLSID_VideoCompressorCategory, u"Xvid MPEG-4 Codec");
  CTestSink* sink = new CTestSink();
  const TComPtr<IBaseFilter> held(sink);
  AddOwn(sink, u"Sink");
  ASSERT_EQ(Connect(source.Get(), splitter.Get()), S_OK);
  ASSERT_EQ(Connect(splitter.Get(), decoder.Get()), S_OK);
  ASSERT_EQ(Connect(decoder.Get(), compressor.Get()), S_OK);
  ASSERT_EQ(Connect(compressor.Get(), sink), S_OK);
  // The splitter's own seeking: while it runs it flushes its streams (the graph's stops first).
  const TComPtr<IMediaSeeking> seeking = QueryAs<IMediaSeeking>(splitter.Get(), IID_IMediaSeeking);
  ASSERT_TRUE(seeking);

  constexpr REFERENCE_TIME kFrame = 400000;
  ASSERT_EQ(mControl->Run(), S_OK);
  // The seek waits for a first packet, so that it meets a graph with encoders at work and not one
  // still starting.
  ASSERT_TRUE(WaitUntil([&] { return !sink->Record().starts.empty(); }));
  // 25 x 400000 = 10000000, one second, the middle of the clip.
  REFERENCE_TIME target = 25 * kFrame;
  ASSERT_EQ(seeking->SetPositions(&target, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  // The packets since the last discontinuity: the run after the seek once it reached the end.
  const auto sinceTheSeek = [&] {
    const STestSinkRecord record = sink->Record();
    // Searched from the back, then turned into an index: with discontinuities at 0 and 3 of five
    // packets, rend - last is 4, and less 1 is 3. Index 0 is just the start of the first run, so
    // it counts as no seek yet and gives an empty list.
    const auto last = std::find(record.discontinuities.rbegin(), record.discontinuities.rend(), true);
    const auto first = last == record.discontinuities.rend() ? 0 : record.discontinuities.rend() - last - 1;
    return first > 0 ? std::vector<REFERENCE_TIME>(record.starts.begin() + first, record.starts.end())
                     : std::vector<REFERENCE_TIME>();
  };
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<REFERENCE_TIME> starts = sinceTheSeek();
    // Times start again at zero after the seek, so the clip's last picture, number 49, arrives as
    // 24. The first run passes 24 too, which is why only packets after the seek are looked at.
    return !starts.empty() && starts.back() == 24 * kFrame;
  })) << "the run after the seek reaches the clip's end; frames received (D: a discontinuity): " << [&] {
    const STestSinkRecord record = sink->Record();
    std::string frames;
    for (size_t i = 0; i < record.starts.size(); ++i)
      frames += std::to_string(record.starts[i] / kFrame) + (record.discontinuities[i] ? "D " : " ");
    return frames;
  }();
  ASSERT_EQ(mControl->Stop(), S_OK);
  // The list runs from 0 to 24 without a gap: a packet left over from the old position, or one
  // lost in the flush, would make it differ.
  std::vector<REFERENCE_TIME> expected;
  for (int frame = 0; frame < 25; ++frame) expected.push_back(frame * kFrame);
  EXPECT_EQ(sinceTheSeek(), expected) << "frames 25 to 49 of the clip, on the new segment, and nothing else";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompressorSeekTest, ::testing::Values("320x240", "640x480"));

TEST_F(CompressorTest, ADecodedClipIsConvertedToMpeg4AndMp3WithDurationsThatAgree) {
  const std::string clip = UMediaClips::Clip("convert-input.avi", "320x240:rate=25", "sample_rate=44100", 2.0,
                                             {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "libmp3lame", "-b:a", "128k", "-ac", "2"});
  ASSERT_FALSE(clip.empty());
  const std::string file = File("converted.avi");
  IBaseFilter* mux = AddMux("avi", file);
  // Both branches have the same shape, packets to decoder to compressor to mux, and differ only in
  // these four values.
  const struct {
    AVMediaType kind;
    GUID decoder;
    REFCLSID category;
    const char16_t* compressor;
  } branches[] = {{AVMEDIA_TYPE_VIDEO, CLSID_XvidDecoder, CLSID_VideoCompressorCategory, u"DivX MPEG-4 Codec"},
                  {AVMEDIA_TYPE_AUDIO, CLSID_Mp3Decoder, CLSID_AudioCompressorCategory, u"MPEG Layer-3"}};
  for (const auto& branch : branches) {
    CTestPacketSource* packets = AddPackets(clip, branch.kind, branch.kind == AVMEDIA_TYPE_VIDEO ? u"Video" : u"Audio");
    ASSERT_TRUE(packets);
    const TComPtr<IBaseFilter> decoder = Add(branch.decoder, branch.kind == AVMEDIA_TYPE_VIDEO ? u"Video Decoder" : u"Audio Decoder");
    const TComPtr<IBaseFilter> compressor = AddCompressor(branch.category, branch.compressor);
    ASSERT_TRUE(decoder && compressor);
    ASSERT_EQ(Connect(packets, decoder.Get()), S_OK);
    ASSERT_EQ(Connect(decoder.Get(), compressor.Get()), S_OK);
    // Both compressors go to the one mux, each to the first input still free.
    ASSERT_EQ(ConnectToMux(compressor.Get(), mux), S_OK);
  }
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Probed(file, "v:0", "stream=codec_tag_string"), "DX50");
  EXPECT_EQ(Probed(file, "v:0", "stream=nb_read_frames", true), "50");
  EXPECT_EQ(Probed(file, "a:0", "stream=codec_name"), "mp3");
  EXPECT_EQ(Probed(file, "a:0", "stream=sample_rate"), "44100");
  EXPECT_EQ(Probed(file, "a:0", "stream=channels"), "2");
  const double video = std::atof(Probed(file, "v:0", "stream=duration").c_str());
  const double audio = std::atof(Probed(file, "a:0", "stream=duration").c_str());
  EXPECT_EQ(Probed(file, "v:0", "stream=duration"), Probed(clip, "v:0", "stream=duration"));
  // One picture at 25 frames a second lasts 0.04 s; audio comes in frames of its own length and
  // need not end at the same instant.
  EXPECT_NEAR(audio, video, 0.04) << "within a frame";
}

TEST_F(CompressorTest, TheAcmWrapperConvertsPcmRateChannelsAndSize) {
  const std::string clip = UMediaClips::Clip("pcm-44k.wav", "", "sample_rate=44100", 2.0, {"-c:a", "pcm_s16le", "-ac", "2"});
  ASSERT_FALSE(clip.empty());
  CTestPacketSource* packets = AddPackets(clip, AVMEDIA_TYPE_AUDIO, u"Packets");
  ASSERT_TRUE(packets);
  const TComPtr<IBaseFilter> converter = Add(CLSID_AcmWrapper, u"Acm Converter");
  ASSERT_EQ(Connect(packets, converter.Get()), S_OK);
  CMediaType wanted;
  // Rate, channels and sample size all differ from the clip's 44100 Hz, stereo and 16 bits, so a
  // single connection tries the three conversions together.
  for (const CMediaType& type : Offers(Pin(converter.Get(), PINDIR_OUTPUT)))
    if (Wave(type).nSamplesPerSec == 22050 && Wave(type).nChannels == 1 && Wave(type).wBitsPerSample == 8) wanted = type;
  ASSERT_TRUE(wanted.IsValid()) << "the output sets find the PCM they need among the offers";
  auto* sink = new CTestSink(MEDIASUBTYPE_PCM);
  mOwn.emplace_back(sink);
  AddOwn(sink, u"Sink");
  // Naming the type matters, since the sink takes PCM of any format and would accept an
  // unconverted one.
  ASSERT_EQ(mGraph->ConnectDirect(Pin(converter.Get(), PINDIR_OUTPUT), Pin(sink, PINDIR_INPUT), &wanted), S_OK);
  ASSERT_TRUE(RunToEnd());
  // Two seconds make 44100 bytes; the 0.02 s allowed are 441 bytes, room for the few samples a
  // rate converter may add or hold back at the ends.
  EXPECT_NEAR(sink->Record().bytes / 22050.0, 2.0, 0.02) << "one byte a sample: 8 bits, mono, at 22050 Hz";
}

}  // namespace
