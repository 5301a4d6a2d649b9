// The screen recorded to AVI through the screen capture writer: the screen capture source paces
// its frames by the wall clock, so the file holds as many frames as the recording lasted at the
// rate. Capture devices, webcams and camcorders that are not there fail their tasks cleanly.
#include <chrono>

#include "GraphEvents.h"
#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Formats.h"
#include "dshow/PropertyPages.h"
#include "filters/QtFilters.h"
#include "mediaruntime/CAudioCdPlaybackAdministrator.h"
#include "mediaruntime/CDirectShowSystem.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CDvCamcorderPlaybackAdministrator.h"
#include "mediaruntime/CLiveFeedAdministrator.h"
#include "mediaruntime/CScreenCaptureAdministrator.h"
#include "mediaruntime/CWebCamAdministrator.h"

namespace {

// Registers the modules before each test, so that the source and the recording graph can be
// created by class id, and makes the 320x240 window that the recorder is given. A failed
// registration ends SetUp at once, and googletest then skips the test body.
class ScreenRecordingTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    for (const char* module : {LX_CODECS, LX_QT_FILTERS, LX_VIDEO_FILTERS, LX_PULSE_FILTERS}) ASSERT_EQ(Regsvr(module), 0);
    ASSERT_TRUE(mWindow.CreateEx(0, nullptr, "", 0, 0, 0, 320, 240, nullptr, nullptr));
  }

  CDirectShowWindow mWindow;
  TempFolder mFolder;
};

TEST_F(ScreenRecordingTest, ARecordingHoldsTheFramesOfItsTimeAtThePacedRate) {
  CNoCompressorProbes probes;
  // Not named again below. Declared before the recorder, so it is destroyed after it.
  CDirectShowSystem catalogue(probes);
  CScreenCaptureAdministrator recorder;
  // The defaults are read before the setters below replace them.
  EXPECT_EQ(recorder.GetCapture(), kCaptureScreen);
  EXPECT_EQ(recorder.GetCaptureWidth(), 320);
  EXPECT_TRUE(recorder.GetCaptureCursor());
  EXPECT_TRUE(recorder.GetCaptureAudio());
  recorder.SetCapture(kCaptureRect);
  recorder.SetCaptureX(40);
  recorder.SetCaptureY(30);
  recorder.SetCaptureWidth(160);
  recorder.SetCaptureHeight(120);
  recorder.SetCaptureAudio(false);
  recorder.SetBlockSize(16);
  recorder.SetSplitterType(kSplitterAvi);
  recorder.SetVideoCodecDisplayName("Xvid MPEG-4 Codec");
  recorder.SetAudioCodecDisplayName("PCM");  // as the settings always name one
  recorder.SetUseInputSize(true);
  recorder.SetUseInputFrameRate(true);
  recorder.SetFrameRate(10);
  const std::string file = mFolder.File("screen.avi");
  recorder.SetFilePath(file.c_str());
  recorder.SetVideoWindow(&mWindow);
  ASSERT_TRUE(recorder.Create());
  // The clock is read before Play and again after Stop, so the measured span covers the start and
  // the stop of the graph as well as the wait between them.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(recorder.Play());
  const auto until = started + std::chrono::milliseconds(2500);
  // Waiting in the pump keeps window messages dispatched while the graph runs; a plain sleep would
  // hold them back for the whole recording.
  CEventWindow::PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  ASSERT_TRUE(recorder.Stop());
  // The frame count is judged against the measured time, not the nominal 2.5 s, so a slow start or
  // stop does not fail the test. For example, 2.6 s at 10 frames a second expects 26, and 25 to 27
  // frames pass.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  recorder.Release();

  auto video = UMediaCommands::Probe(file, "v:0", true);
  EXPECT_EQ(video["codec_name"], "mpeg4");
  EXPECT_EQ(video["width"], "160");
  EXPECT_EQ(video["height"], "120");
  EXPECT_EQ(video["avg_frame_rate"], "10/1");
  const std::string frames = video["nb_read_frames"];
  // An empty string would make std::stod throw, so the test stops here with a plain failure
  // instead.
  ASSERT_FALSE(frames.empty());
  // The first frame is taken as the graph starts, the last as it stops.
  EXPECT_NEAR(std::stod(frames), seconds * 10, 1.0 + 0.5) << "recorded for " << seconds << " s";
}

// Drives the source filter by itself, without a graph: the settings go in through its own
// interface and must come back out in the media types of its pin.
TEST_F(ScreenRecordingTest, TheSourceOffersTheCapturesSizeInRgbAtTheRate) {
  TComRef<IBaseFilter> source;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ScreenCaptureSource, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                         source.ReceiveVoid())));
  TComRef<IScreenCaptureSettings> settings = QueryRef<IScreenCaptureSettings>(source.Get(), IID_IScreenCaptureSettings);
  ASSERT_TRUE(settings);
  settings->SetCapture(kCaptureRect);
  settings->SetWidth(200);
  settings->SetHeight(150);
  settings->SetFrameRate(25);
  USHORT width = 0, height = 0;
  EXPECT_EQ(settings->GetWidth(&width), S_OK);
  EXPECT_EQ(settings->GetHeight(&height), S_OK);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 152);  // rounded up to the block
  // A null out pointer is answered with an error code, not written through.
  EXPECT_EQ(settings->GetWidth(nullptr), E_FAIL);
  // The page the source names is one the registered module makes.
  TComRef<ISpecifyPropertyPages> specify = QueryRef<ISpecifyPropertyPages>(source.Get(), IID_ISpecifyPropertyPages);
  ASSERT_TRUE(specify);
  CAUUID pages{};
  ASSERT_EQ(specify->GetPages(&pages), S_OK);
  ASSERT_EQ(pages.cElems, 1u);
  TComRef<IPropertyPage> page;
  // An EXPECT, so that a page that cannot be made still lets the array from GetPages be freed on
  // the next line. That array belongs to the caller.
  EXPECT_EQ(CoCreateInstance(pages.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid()), S_OK);
  CoTaskMemFree(pages.pElems);
  TComRef<IEnumPins> pins;
  ASSERT_EQ(source->EnumPins(pins.Receive()), S_OK);
  TComRef<IPin> pin;
  ASSERT_EQ(pins->Next(1, pin.Receive(), nullptr), S_OK);
  PIN_INFO info{};
  pin->QueryPinInfo(&info);
  // QueryPinInfo hands back the filter with a reference added; without this Release the source
  // would never be destroyed.
  if (info.pFilter) info.pFilter->Release();
  EXPECT_EQ(std::u16string(info.achName), u"Video Pin");
  TComRef<IEnumMediaTypes> types;
  ASSERT_EQ(pin->EnumMediaTypes(types.Receive()), S_OK);
  // The order matters, as the types are taken from the enumerator one at a time: 32 bits before
  // 24, and for each depth the bottom-up picture (positive height) before the top-down one
  // (negative height).
  const struct {
    GUID subtype;
    LONG height;
  } expected[] = {{MEDIASUBTYPE_RGB32, 152}, {MEDIASUBTYPE_RGB32, -152}, {MEDIASUBTYPE_RGB24, 152}, {MEDIASUBTYPE_RGB24, -152}};
  for (const auto& row : expected) {
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
    EXPECT_EQ(type->subtype, row.subtype);
    // The format block may be read as a VIDEOINFOHEADER only once the format type says it is one,
    // hence the ASSERT before the cast.
    ASSERT_EQ(type->formattype, FORMAT_VideoInfo);
    const auto* header = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
    EXPECT_EQ(header->bmiHeader.biWidth, 200);
    EXPECT_EQ(header->bmiHeader.biHeight, row.height);
    // In units of 100 ns: 10,000,000 / 25 frames a second = 400,000.
    EXPECT_EQ(header->AvgTimePerFrame, 400000);
    EXPECT_EQ(header->rcSource.right, 200);
    DeleteMediaType(type);
  }
  AM_MEDIA_TYPE* more = nullptr;
  // A fifth request yields nothing, so the four rows are the whole list and not just its
  // beginning.
  EXPECT_EQ(types->Next(1, &more, nullptr), S_FALSE);
}

TEST_F(ScreenRecordingTest, DeviceTasksWithoutTheirDevicesFailCleanly) {
  CNoCompressorProbes probes;
  CDirectShowSystem catalogue(probes);
  CWebCamAdministrator webcam;
  webcam.SetVideoDevice("USB Camera");
  webcam.SetFilePath(mFolder.File("webcam.avi").c_str());
  EXPECT_FALSE(webcam.Create());
  CLiveFeedAdministrator live;
  live.SetVideoSource("USB Camera");
  EXPECT_FALSE(live.Create());
  CDvCamcorderPlaybackAdministrator dv;
  EXPECT_FALSE(dv.HasTapeControl());
  // Called before any Create, when there is no tape control: it has to return without harm.
  dv.TapePlay();  // nothing to drive
  dv.SetDeviceName("DV Camcorder");
  EXPECT_FALSE(dv.Create());
  EXPECT_FALSE(dv.HasTapeControl());
  CAudioCdPlaybackAdministrator cd;
  cd.SetAdapterId(200);
  EXPECT_FALSE(cd.Create());
  CScreenCaptureAdministrator screen;
  // Sound capture is on by default, as the first test checks, and is left on here, so the unknown
  // microphone makes Create fail although the screen settings are untouched.
  screen.SetAudioSource("No Such Microphone");
  screen.SetFilePath(mFolder.File("screen.avi").c_str());
  EXPECT_FALSE(screen.Create());
  // A failed Create must not leave an empty or partial output file behind.
  EXPECT_FALSE(mFolder.Exists("webcam.avi"));
  EXPECT_FALSE(mFolder.Exists("screen.avi"));
}

}  // namespace
