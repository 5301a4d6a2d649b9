// The tees in graphs: the Smart Tee's capture output keeps the samples' times and its preview
// gets the same pictures without them; the Infinite Pin Tee adds an output as each connects and
// every output gets every sample and the end of the stream.
#include "CTestPacketSource.h"
#include "CTestSink.h"
#include "CodecGraph.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Writers.h"
#include "win32/CodePage.h"

namespace {

// One second at 25 frames a second gives 25 pictures, each compressed on its own as Motion JPEG.
// The sample counts of 25 in both tests rest on this, so a change of length or rate here must be
// carried into them.
std::string TeeClip() {
  return UMediaClips::Clip("tee.avi", "176x144:rate=25", "", 1, {"-c:v", "mjpeg"});
}

// QueryPinInfo hands back the owning filter with a reference added. It is released here, as only
// the name is wanted; otherwise each call would keep the filter alive.
std::string NameOf(IPin* pin) {
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  if (info.pFilter) info.pFilter->Release();
  return WideToUtf8(info.achName);
}

// Feed puts the source in front of the tee, Sink hangs a recorder on one output, and RunToTheEnd
// plays the clip through. The references in mFilters keep the sinks alive, so the raw pointers
// that Sink returns can still be read after the run.
class TeeTest : public CodecGraph {
 protected:
  // The clip's packets into the tee.
  TComPtr<IBaseFilter> Feed(REFCLSID teeClass) {
    HRESULT hr = S_OK;
    auto* source = new CTestPacketSource(TeeClip(), AVMEDIA_TYPE_VIDEO, &hr);
    mFilters.emplace_back(source);
    EXPECT_EQ(hr, S_OK);
    AddOwn(source, u"Source");
    TComPtr<IBaseFilter> tee = Add(teeClass, u"Tee");
    EXPECT_EQ(Connect(source, tee.Get()), S_OK);
    return tee;
  }
  CTestSink* Sink(IPin* output, LPCWSTR name) {
    auto* sink = new CTestSink();
    mFilters.emplace_back(sink);
    AddOwn(sink, name);
    EXPECT_EQ(mGraph->ConnectDirect(output, Pin(sink, PINDIR_INPUT), nullptr), S_OK);
    return sink;
  }
  void RunToTheEnd() {
    // A failed ASSERT leaves only this helper, not the test that called it. Feed and Sink return
    // values, so they can use only EXPECT.
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    mControl->Stop();
  }

  std::vector<TComPtr<IBaseFilter>> mFilters;
};

TEST_F(TeeTest, TheSmartTeesPreviewGetsThePicturesWithoutTheirTimes) {
  const TComPtr<IBaseFilter> tee = Feed(CLSID_SmartTee);
  ASSERT_TRUE(tee);
  IPin* capture = Pin(tee.Get(), PINDIR_OUTPUT, 0);
  IPin* preview = Pin(tee.Get(), PINDIR_OUTPUT, 1);
  ASSERT_TRUE(capture && preview);
  EXPECT_EQ(NameOf(capture), "Capture");
  EXPECT_EQ(NameOf(preview), "Preview");
  EXPECT_TRUE(QueryAs<IAMStreamControl>(capture, IID_IAMStreamControl));
  EXPECT_TRUE(QueryAs<IAMStreamControl>(preview, IID_IAMStreamControl));
  CTestSink* captured = Sink(capture, u"Captured");
  CTestSink* previewed = Sink(preview, u"Previewed");
  RunToTheEnd();
  const STestSinkRecord kept = captured->Record();
  const STestSinkRecord copied = previewed->Record();
  ASSERT_EQ(kept.starts.size(), 25u);
  ASSERT_EQ(copied.starts.size(), 25u);
  // Times are in 100-ns units: at 25 frames a second a picture lasts 40 ms, or 400,000 units, so
  // sample 10 starts at 4,000,000, which is 0.4 s.
  EXPECT_EQ(kept.starts[10], 10 * 400000);
  EXPECT_EQ(copied.starts[10], -1) << "a preview sample has no time";
  EXPECT_EQ(copied.bytes, kept.bytes);
  EXPECT_EQ(copied.lastSample, kept.lastSample);
  EXPECT_EQ(kept.endsOfStream, 1);
  EXPECT_EQ(copied.endsOfStream, 1);
}

TEST_F(TeeTest, TheInfiniteTeeAddsAnOutputAsEachConnects) {
  const TComPtr<IBaseFilter> tee = Feed(CLSID_InfTee);
  ASSERT_TRUE(tee);
  ASSERT_EQ(NameOf(Pin(tee.Get(), PINDIR_OUTPUT, 0)), "Output1");
  EXPECT_EQ(Pin(tee.Get(), PINDIR_OUTPUT, 1), nullptr);
  std::vector<CTestSink*> sinks;
  for (int i = 0; i < 3; ++i) {
    // The pin at index i exists only because the previous round's Sink call connected the one
    // before it, so finding and connecting must alternate.
    IPin* free = Pin(tee.Get(), PINDIR_OUTPUT, static_cast<size_t>(i));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(NameOf(free), "Output" + std::to_string(i + 1));
    sinks.push_back(Sink(free, (u"Sink" + std::u16string(1, static_cast<char16_t>(u'1' + i))).c_str()));
  }
  EXPECT_NE(Pin(tee.Get(), PINDIR_OUTPUT, 3), nullptr) << "a free output waits for the next";
  RunToTheEnd();
  for (CTestSink* sink : sinks) {
    const STestSinkRecord record = sink->Record();
    EXPECT_EQ(record.starts.size(), 25u);
    EXPECT_EQ(record.endsOfStream, 1);
  }
}

}  // namespace
