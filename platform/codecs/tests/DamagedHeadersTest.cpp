// Files whose headers give figures beyond what a picture or a sound can be, from the reproducers
// that fuzzing found: the splitters refuse the streams, the types offered for the rest keep their
// figures within their fields, and the buffers stay bounded.
#include <cstring>

#include "CodecGraph.h"
#include "dshow/Errors.h"
#include "dshow/Formats.h"
#include "dshow/Samples.h"
#include "testsupport/FuzzRegressions.h"

namespace {

constexpr DWORD kLargestDword = 0xFFFFFFFF;

// Little-endian figures into the body of a RIFF chunk of the file, `offset` bytes in.
template <typename T>
void Put(std::string& file, const char* chunk, size_t offset, T value) {
  std::memcpy(file.data() + file.find(chunk) + 8 + offset, &value, sizeof value);
}

class DamagedHeadersTest : public CodecGraph {
 protected:
  void SetUp() override {
    CodecGraph::SetUp();
    ASSERT_EQ(RunRegsvr(LX_REGSVR, {LX_FILE_SOURCE}, mEnvironment.Config().File("regsvr.log")), 0);
  }

  // The bytes as a file behind the file source, into a splitter of the class: the connection's
  // result.
  HRESULT Split(const std::string& bytes, REFCLSID splitterClass, TComPtr<IBaseFilter>* splitter) {
    mFolder.Write("damaged", bytes);
    const std::string path = mFolder.File("damaged");
    TComPtr<IBaseFilter> source;
    if (const HRESULT hr = mGraph->AddSourceFilter(std::u16string(path.begin(), path.end()).c_str(), u"File",
                                                   source.Receive());
        FAILED(hr))
      return hr;
    *splitter = Add(splitterClass, u"Splitter");
    return Connect(source.Get(), splitter->Get());
  }
  // The buffer size of the allocator the connection into the filter's input decided.
  static LONG BufferInto(IBaseFilter* filter) {
    TComPtr<IMemAllocator> allocator;
    ALLOCATOR_PROPERTIES properties{};
    if (FAILED(QueryAs<IMemInputPin>(Pin(filter, PINDIR_INPUT), IID_IMemInputPin)->GetAllocator(allocator.Receive())) ||
        FAILED(allocator->GetProperties(&properties)))
      return -1;
    return properties.cbBuffer;
  }

  TempFolder mFolder;
};

// An IMA ADPCM WAV at each sample rate: rates no device or encoder takes are refused; below them
// the decoder's buffers hold a quarter of a second (at least 64 KiB) and the clip plays through.
TEST_F(DamagedHeadersTest, SampleRatesAboveTheHighestAreRefusedAndAudioBuffersStayBounded) {
  const std::string reproducer = ReadFuzzRegression("MediaFileFuzzer", "wav-adpcm-2147483647-hz.wav");
  ASSERT_FALSE(reproducer.empty());
  const struct {
    DWORD rate;
    LONG buffer;  // 0: refused
  } kCases[] = {{1, 64 * 1024}, {8000, 64 * 1024}, {768000, 768000 * 2 / 4}, {768001, 0}, {2147483647, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rate);
    NewGraph();
    std::string wav = reproducer;
    Put(wav, "fmt ", 4, c.rate);
    TComPtr<IBaseFilter> splitter;
    const HRESULT opened = Split(wav, CLSID_WavParser, &splitter);
    if (c.buffer == 0) {
      EXPECT_EQ(opened, VFW_E_UNSUPPORTED_STREAM);
      continue;
    }
    ASSERT_EQ(opened, S_OK);
    const TComPtr<IBaseFilter> decoder = Add(CLSID_AcmWrapper, u"Decoder");
    const TComPtr<IBaseFilter> sink = Add(CLSID_NullRenderer, u"Sink");
    ASSERT_EQ(Connect(splitter.Get(), decoder.Get()), S_OK);
    ASSERT_EQ(Connect(decoder.Get(), sink.Get()), S_OK);
    EXPECT_EQ(BufferInto(sink.Get()), c.buffer);
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    mControl->Stop();
  }
}

// A video stream at each frame size and bit count, of a codec with no decoder here (so the
// header's figures stand): pictures of 1 to 16384 a side are offered with their image size
// within a DWORD and a buffer of at most 16 MiB, larger and empty ones are refused.
TEST_F(DamagedHeadersTest, FrameSizesBeyondTheLargestPictureAreRefusedAndImageSizesSaturate) {
  const std::string reproducer = ReadFuzzRegression("MediaFileFuzzer", "avi-avs2-50000x50000-32768-bits.avi");
  ASSERT_FALSE(reproducer.empty());
  const struct {
    LONG width, height;
    WORD bits;
    DWORD imageSize;  // 0: refused
    LONG buffer;
  } kCases[] = {
      {0, 0, 24, 0, 0},
      {1, 1, 0, 3, 256 * 1024},  // no count: 24 bits
      {1, 1, 24, 3, 256 * 1024},
      {1, 1, 32768, 4096, 256 * 1024},
      {16384, 16384, 0, 805306368, 16 << 20},
      {16384, 16384, 24, 805306368, 16 << 20},
      {16384, 16384, 32768, kLargestDword, 16 << 20},
      {16385, 1, 24, 0, 0},
      {50000, 50000, 0, 0, 0},
      {50000, 50000, 24, 0, 0},
      {50000, 50000, 32768, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.bits) + " bits");
    NewGraph();
    std::string avi = reproducer;
    Put(avi, "strf", 4, c.width);
    Put(avi, "strf", 8, c.height);
    Put(avi, "strf", 14, c.bits);
    TComPtr<IBaseFilter> splitter;
    const HRESULT opened = Split(avi, CLSID_AviSplitter, &splitter);
    if (c.imageSize == 0) {
      EXPECT_EQ(opened, VFW_E_UNSUPPORTED_STREAM);
      continue;
    }
    ASSERT_EQ(opened, S_OK);
    AM_MEDIA_TYPE* type = nullptr;
    TComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(Pin(splitter.Get(), PINDIR_OUTPUT)->EnumMediaTypes(types.Receive()), S_OK);
    ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
    const BITMAPINFOHEADER& header = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
    EXPECT_EQ(header.biWidth, c.width);
    EXPECT_EQ(header.biHeight, c.height);
    EXPECT_EQ(header.biSizeImage, c.imageSize);
    DeleteMediaType(type);
    const TComPtr<IBaseFilter> sink = Add(CLSID_NullRenderer, u"Sink");
    ASSERT_EQ(Connect(splitter.Get(), sink.Get()), S_OK);
    EXPECT_EQ(BufferInto(sink.Get()), c.buffer);
  }
}

// What an MJPEG decoder offers for a 3840x2160 clip at 25 frames a second, and for a tiny one at
// ten million frames a second: a bit rate beyond 32 bits is the largest DWORD, the others exact.
TEST_F(DamagedHeadersTest, TheBitRatesOfDecodedTypesSaturate) {
  const struct {
    const char* reproducer;
    const GUID* subtype;
    DWORD bitRate;
  } kCases[] = {
      {"avi-mjpeg-3840x2160.avi", &MEDIASUBTYPE_YV12, 2488320000u},
      {"avi-mjpeg-3840x2160.avi", &MEDIASUBTYPE_YUY2, 3317760000u},
      {"avi-mjpeg-3840x2160.avi", &MEDIASUBTYPE_RGB565, 3317760000u},
      {"avi-mjpeg-3840x2160.avi", &MEDIASUBTYPE_RGB24, kLargestDword},
      {"avi-mjpeg-3840x2160.avi", &MEDIASUBTYPE_RGB32, kLargestDword},
      {"avi-mjpeg-10000000-fps.avi", &MEDIASUBTYPE_YV12, kLargestDword},
      {"avi-mjpeg-10000000-fps.avi", &MEDIASUBTYPE_RGB32, kLargestDword},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reproducer);
    NewGraph();
    const std::string avi = ReadFuzzRegression("MediaFileFuzzer", c.reproducer);
    ASSERT_FALSE(avi.empty());
    TComPtr<IBaseFilter> splitter;
    ASSERT_EQ(Split(avi, CLSID_AviSplitter, &splitter), S_OK);
    const TComPtr<IBaseFilter> decoder = Add(CLSID_MjpegDecompressor, u"Decoder");
    ASSERT_EQ(Connect(splitter.Get(), decoder.Get()), S_OK);
    TComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(Pin(decoder.Get(), PINDIR_OUTPUT)->EnumMediaTypes(types.Receive()), S_OK);
    bool offered = false;
    AM_MEDIA_TYPE* type = nullptr;
    while (types->Next(1, &type, nullptr) == S_OK) {
      if (type->subtype == *c.subtype) {
        offered = true;
        EXPECT_EQ(reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->dwBitRate, c.bitRate);
      }
      DeleteMediaType(type);
    }
    EXPECT_TRUE(offered);
  }
}

}  // namespace
