// A clip written by ffmpeg runs through the installed file source, splitter and decoder: to the
// completion, and, with its pictures broken, to the graph-error broadcast.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/ClassIds.h"
#include "enginebase/UStringBuffer.h"
#include "lxtestfilters/TestFilters.h"
#include "mediaruntime/CInputFilter.h"
#include "mediaruntime/COutputFilter.h"
#include "mediaruntime/CSplitterFilter.h"
#include "mediaruntime/CVideoDecoderFilter.h"

namespace {

// 5 s of 50 small pictures a second, in Motion JPEG: enough pictures for the decoder to give up
// on a broken half (it takes up to a hundred broken pictures in a row).
const std::string& Clip() {
  static const std::string clip =
      UMediaClips::Clip("mjpeg-64x48-50fps.avi", "64x48:rate=50", "", 5.0, {"-c:v", "mjpeg", "-q:v", "5", "-an"});
  return clip;
}

class FixtureRunTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(Regsvr(LX_CODECS), 0);
    ASSERT_EQ(Regsvr(LX_FILE_SOURCE), 0);
    ASSERT_FALSE(Clip().empty()) << "ffmpeg could not write the clip";
    ASSERT_TRUE(mGraph.Create());
    mGraph.AddListener(&mListener);
    mWindow.Attach(&mGraph);
  }
  void TearDown() override {
    mGraph.Stop();
    mWindow.Attach(nullptr);
    RuntimeTest::TearDown();
  }

  // File, splitter, decoder and the counting sink, connected and run as fast as they go.
  void Run(const std::string& file) {
    ASSERT_TRUE(mSource.Create() && mSplitter.Create() && mDecoder.Create() && mSink.Create());
    TComRef<IFileSourceFilter> loader = QueryRef<IFileSourceFilter>(mSource.GetFilter(), IID_IFileSourceFilter);
    ASSERT_TRUE(loader);
    ASSERT_EQ(loader->Load(UStringBuffer::ToWide(file.c_str()), nullptr), S_OK);
    ASSERT_TRUE(mSource.GetOutputPin()->Connect(mSplitter.GetInputPin()));
    ASSERT_TRUE(mSplitter.GetVideoOutPin()->Connect(mDecoder.GetInputPin()));
    ASSERT_TRUE(mDecoder.GetOutputPin()->Connect(mSink.GetInputPin()));
    mGraph.ConnectSeeker();
    mGraph.TurnOffReferenceClock();
    ASSERT_TRUE(mGraph.Play());
    ASSERT_TRUE(CEventWindow::PumpUntil([&] {
      return mListener.Count(kGraphCompleteMessage) + mListener.Count(kGraphErrorMessage) > 0;
    }));
  }
  LONG Samples() {
    SLxSinkCounts counts{};
    QueryRef<ILxTestCountingSink>(mSink.GetFilter(), IID_ILxTestCountingSink)->GetCounts(&counts);
    return counts.samples;
  }

  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CEventWindow mWindow;
  TWrapper<CInputFilter> mSource{&mGraph, "File", CLSID_AsyncReader};
  TWrapper<CSplitterFilter> mSplitter{&mGraph, "Splitter", CLSID_AviSplitter};
  TWrapper<CVideoDecoderFilter> mDecoder{&mGraph, "Decoder", CLSID_MjpegDecompressor};
  TWrapper<COutputFilter> mSink{&mGraph, "Counter", CLSID_LxTestCountingSink};
};

TEST_F(FixtureRunTest, EveryPictureOfTheClipReachesTheEnd) {
  auto probe = UMediaCommands::Probe(Clip(), "v:0", true);
  ASSERT_EQ(probe["codec_name"], "mjpeg");
  Run(Clip());
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 1);
  EXPECT_TRUE(mListener.errors.empty());
  EXPECT_EQ(Samples(), std::stol(probe["nb_read_frames"]));
  EXPECT_TRUE(mGraph.IsStopped());
}

// Zeros over the pictures of the clip's second half; the chunk headers and the index stay, so
// the splitter still delivers every chunk and the decoder finds nothing to decode.
std::string BreakPictures(const std::string& clip, const std::string& broken) {
  std::ifstream in(clip, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = bytes.find("00dc", bytes.size() / 2); at != std::string::npos && at + 8 <= bytes.size();
       at = bytes.find("00dc", at + 8)) {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, sizeof size);
    if (size == 0 || at + 8 + size > bytes.size()) continue;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), size, '\0');
    at += size;
  }
  std::ofstream(broken, std::ios::binary) << bytes;
  return broken;
}

TEST_F(FixtureRunTest, BrokenPicturesEndTheRunWithTheGraphError) {
  const std::string broken = BreakPictures(Clip(), mEnvironment.Config().File("broken.avi"));
  Run(broken);
  ASSERT_EQ(mListener.errors.size(), 1u);
  EXPECT_EQ(mListener.errors[0].eventCode, EC_ERRORABORT);
  EXPECT_TRUE(FAILED(mListener.errors[0].result));
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 0);
  EXPECT_TRUE(mGraph.IsStopped());
}

}  // namespace
