// The still-pictures source made by class id over pictures that ffmpeg writes (PNG, JPEG, BMP and
// GIF of several sizes): each sample one picture stamped with its own time span, the end of the
// stream after the last picture or at one that cannot be read (which the source then names), an
// empty list, a second run from the first picture, the types it offers, and its settings.
#include "codecstestsupport/MediaFixtures.h"
#include "dshow/Formats.h"
#include "dshow/PropertyPages.h"
#include "filters/PictureFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "mediatypes/UDirectShowUtils.h"
#include "win32/CodePage.h"

namespace {

constexpr REFERENCE_TIME kSecond = 10000000;

struct SPicture {
  const char* name;
  const char* size;
  double duration;
};

// The durations all differ, so swapped pictures or a fixed frame time would show up in the spans.
const SPicture kPictures[] = {{"a.png", "800x600", 2.0}, {"b.jpg", "320x240", 3.0}, {"c.bmp", "100x200", 5.0}};

// Puts the source and a counting sink into a graph but leaves them unconnected, so that a test can
// still set the frame size or the sink's accepted subtype before RunToTheEnd joins them.
class StillPicturesSourceTest : public FilterGraphTest {
 protected:
  void SetUp() override {
    // The modules are registered first, because both filters are then created by class id.
    Register({LX_PICTURE_FILTER, LX_TEST_FILTERS});
    mSource = Add(CLSID_StillPicturesSource, u"Slides");
    mSink = Add(CLSID_LxTestCountingSink, u"Sink");
    mPictures = QueryAs<IStillPictures>(mSource.Get(), IID_IStillPictures);
    mSinkCounts = QueryAs<ILxTestCountingSink>(mSink.Get(), IID_ILxTestCountingSink);
    ASSERT_TRUE(mPictures && mSinkCounts);
  }

  void AddPicture(const std::string& path, double duration) {
    // An empty path stops the test here, before it could be mistaken for a failure of the source.
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(mPictures->AddFile(Utf8ToWide(path.c_str()).c_str(), duration, 0), S_OK);
  }
  // Connects to the sink and runs to the end of the stream.
  void RunToTheEnd() {
    // Later runs in the same test keep the first connection.
    if (!mConnected) {
      ASSERT_EQ(Connect(mSource.Get(), mSink.Get()), S_OK);
    }
    mConnected = true;
    ASSERT_EQ(mControl->Run(), S_OK);
    EXPECT_EQ(NextEvent(), EC_COMPLETE);
    // The stop lets the next Run start the worker afresh, which is what takes the source back to
    // its first picture.
    mControl->Stop();
  }
  // The sample spans in whole seconds.
  std::vector<std::pair<REFERENCE_TIME, REFERENCE_TIME>> SampleSpans() const {
    std::vector<std::pair<REFERENCE_TIME, REFERENCE_TIME>> spans;
    // Integer division drops fractions: a start of 20,000,000 becomes 2.
    for (const SLxSinkSample& sample : Samples()) spans.emplace_back(sample.start / kSecond, sample.stop / kSecond);
    return spans;
  }
  int Failed() {
    // Neither -1 nor an index, so a call that wrote nothing cannot pass for "no failure".
    int index = -2;
    mPictures->GetFailedFile(&index);
    return index;
  }

  TComPtr<IStillPictures> mPictures;
  // A test that connects the pins itself must set this, or RunToTheEnd connects them a second
  // time.
  bool mConnected = false;
};

using Spans = std::vector<std::pair<REFERENCE_TIME, REFERENCE_TIME>>;

TEST_F(StillPicturesSourceTest, EachPictureIsOneSampleLastingItsDurationAndEveryRunStartsAtTheFirst) {
  for (const SPicture& picture : kPictures) AddPicture(UMediaClips::Picture(picture.name, "blue", picture.size), picture.duration);
  // Each span starts where the one before ended: durations of 2, 3 and 5 seconds add up to 2, 5
  // and 10.
  const Spans expected{{0, 2}, {2, 5}, {5, 10}};
  RunToTheEnd();
  EXPECT_EQ(SampleSpans(), expected);
  EXPECT_EQ(Counts().endsOfStream, 1);
  // The length follows the RGB32 frame of 1,228,800 bytes, not the 800 x 600 picture drawn into
  // it.
  EXPECT_EQ(Samples()[0].length, 640 * 480 * 4) << "a whole frame each";
  EXPECT_EQ(mPictures->GetFailedFile(nullptr), E_POINTER);
  EXPECT_EQ(Failed(), -1);
  RunToTheEnd();
  // Equality also needs the sink to begin its record anew with each run; otherwise six spans would
  // be found here.
  EXPECT_EQ(SampleSpans(), expected) << "the second run shows the pictures again";
}

// The first Render already fails, and as index 0 has no list entry, no picture is reported as
// failed.
TEST_F(StillPicturesSourceTest, AnEmptyListEndsTheStreamAtOnce) {
  RunToTheEnd();
  EXPECT_EQ(Counts().samples, 0);
  EXPECT_EQ(Counts().endsOfStream, 1);
  EXPECT_EQ(Failed(), -1);
}

// The stream ends at a picture that cannot be read; the source names it until the next run.
TEST_F(StillPicturesSourceTest, APictureThatCannotBeReadEndsTheStreamAndIsNamed) {
  const TempFolder& folder = UMediaClips::Folder();
  const std::string good = UMediaClips::Picture("d.gif", "green", "160x120");
  ASSERT_FALSE(good.empty());
  // Keeps only the first 40 bytes of the GIF, so the file exists but holds no complete picture.
  // The Picture call above must come first, as it writes the file read here.
  folder.Write("damaged.png", folder.Read("d.gif").substr(0, 40));
  const struct {
    const char* name;
    std::string second;  // the picture after the good one
  } table[] = {{"damaged", folder.File("damaged.png")}, {"missing", folder.File("no such picture.jpg")}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // Empties the list left by the case before, so the bad picture is at index 1 both times.
    ASSERT_EQ(mPictures->Reset(), S_OK);
    AddPicture(good, 1);
    AddPicture(c.second, 1);
    // A readable picture after the bad one shows that the stream ends there: a source that merely
    // skipped the bad one would deliver a second span.
    AddPicture(good, 1);
    RunToTheEnd();
    EXPECT_EQ(SampleSpans(), (Spans{{0, 1}}));
    EXPECT_EQ(Counts().endsOfStream, 1);
    ASSERT_EQ(Failed(), 1);
    OLECHAR path[260] = {};
    double duration = 0, ratio = -1;
    // The reported index is a list index, so GetFile turns it into the path.
    ASSERT_EQ(mPictures->GetFile(1, path, 260, &duration, &ratio), S_OK);
    EXPECT_EQ(WideToUtf8(path), c.second);
  }
}

TEST_F(StillPicturesSourceTest, ItOffersRgbFramesOfItsSizeAndTakesTheConnectedOnesLayout) {
  const TComPtr<IPin> pin = PinOf(mSource.Get(), PINDIR_OUTPUT);
  TComPtr<IEnumMediaTypes> types;
  ASSERT_EQ(pin->EnumMediaTypes(types.Receive()), S_OK);
  const struct {
    EColorFormat color;
    bool topDown;
  } offered[] = {{kRgb32, false}, {kRgb32, true}, {kRgb24, false}, {kRgb24, true}};
  // The order counts as well: the enumerator must give the layouts in the order of the table.
  for (const auto& expected : offered) {
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
    EXPECT_EQ(UDirectShowUtils::GetColorFormat(type), expected.color);
    ASSERT_EQ(type->formattype, FORMAT_VideoInfo);
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
    EXPECT_EQ(info->bmiHeader.biWidth, 640);
    // In a bitmap header a negative height marks rows stored from the top down.
    EXPECT_EQ(info->bmiHeader.biHeight, expected.topDown ? -480 : 480);
    EXPECT_EQ(info->AvgTimePerFrame, 1000000);
    // The factor 80 is the nominal 10 frames per second times 8 bits per byte.
    EXPECT_EQ(info->dwBitRate, info->bmiHeader.biSizeImage * 80);
    EXPECT_FALSE(type->bTemporalCompression);
    DeleteMediaType(type);
  }
  AM_MEDIA_TYPE* past = nullptr;
  // Next answers S_FALSE when it returns fewer types than asked for.
  EXPECT_EQ(types->Next(1, &past, nullptr), S_FALSE) << "four types only";

  // Set before connecting, since the connection fixes the frame size from the types offered at
  // that time.
  ASSERT_EQ(mPictures->SetWidth(320), S_OK);
  ASSERT_EQ(mPictures->SetHeight(180), S_OK);
  // The sink now refuses both RGB32 layouts, so the connection settles on the third type, RGB24
  // bottom-up.
  ASSERT_EQ(mSinkCounts->SetAcceptedSubtype(MEDIASUBTYPE_RGB24), S_OK);
  ASSERT_EQ(Connect(mSource.Get(), mSink.Get()), S_OK);
  mConnected = true;
  const CMediaType connected = Connection(mSource.Get(), PINDIR_OUTPUT);
  const auto* header = &reinterpret_cast<const VIDEOINFOHEADER*>(connected.pbFormat)->bmiHeader;
  EXPECT_EQ(header->biWidth, 320);
  EXPECT_EQ(header->biHeight, 180);
  EColorFormat color{};
  ASSERT_EQ(mPictures->GetColor(&color), S_OK);
  // No test code called SetColor: the feeder took the colour over from the connected type.
  EXPECT_EQ(color, kRgb24) << "the connection's colour";
  AddPicture(UMediaClips::Picture("a.png", "blue", "800x600"), 1);
  RunToTheEnd();
  ASSERT_EQ(Counts().samples, 1);
  // A row of 320 pixels takes 960 bytes, already a multiple of four, so no padding enters the sum
  // of 172,800.
  EXPECT_EQ(Samples()[0].length, 320 * 3 * 180);
}

TEST_F(StillPicturesSourceTest, SettingsReadBackAndThePagesAreNone) {
  USHORT width = 0, height = 0;
  double ratio = 0;
  ASSERT_EQ(mPictures->GetWidth(&width), S_OK);
  ASSERT_EQ(mPictures->GetHeight(&height), S_OK);
  ASSERT_EQ(mPictures->GetAspectRatio(&ratio), S_OK);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(ratio, 4.0 / 3.0);
  ASSERT_EQ(mPictures->SetAspectRatio(16.0 / 9), S_OK);
  ASSERT_EQ(mPictures->GetAspectRatio(&ratio), S_OK);
  EXPECT_EQ(ratio, 16.0 / 9);
  EXPECT_EQ(mPictures->GetWidth(nullptr), E_POINTER);

  // The umlaut checks the conversion to UTF-8 and back. Adding a path does not open the file, so
  // none need exist.
  const std::u16string path = u"/pictures/sommer ö.png";
  ASSERT_EQ(mPictures->AddFile(path.c_str(), 2.5, 1.5), S_OK);
  int count = 0;
  ASSERT_EQ(mPictures->GetFileCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  OLECHAR text[64] = {};
  double duration = 0;
  ASSERT_EQ(mPictures->GetFile(0, text, 64, &duration, &ratio), S_OK);
  EXPECT_EQ(std::u16string(text), path);
  EXPECT_EQ(duration, 2.5);
  EXPECT_EQ(ratio, 1.5);
  // A buffer of exactly the path's length has no room for the terminator and is refused.
  EXPECT_EQ(mPictures->GetFile(0, text, static_cast<int>(path.size()), &duration, &ratio), E_NOT_SUFFICIENT_BUFFER);
  EXPECT_EQ(mPictures->GetFile(1, text, 64, &duration, &ratio), E_FAIL);
  EXPECT_EQ(mPictures->GetFile(-1, text, 64, &duration, &ratio), E_FAIL);
  ASSERT_EQ(mPictures->Reset(), S_OK);
  ASSERT_EQ(mPictures->GetFileCount(&count), S_OK);
  EXPECT_EQ(count, 0);

  EXPECT_FALSE(QueryAs<ISpecifyPropertyPages>(mSource.Get(), IID_ISpecifyPropertyPages));
  // The settings can be reached from the pin as well as from the filter.
  EXPECT_TRUE(QueryAs<IStillPictures>(PinOf(mSource.Get(), PINDIR_OUTPUT).Get(), IID_IStillPictures));
}

}  // namespace
