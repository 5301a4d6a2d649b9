// Reading what a pin offers: convertible video, PCM, the video figures and the audio formats.
#include <cstring>
#include <vector>

#include "MediaOffers.h"
#include "RuntimeFixture.h"
#include "dshow/Formats.h"
#include "mediaruntime/PinMediaTypes.h"

namespace {

// Hands the pin readers lists of media types and checks which type each one picks and what it
// takes from it. SetUp presets a fake filter class with a single output pin; Offering rebuilds the
// filter, puts the given types on that pin in order and returns mPin. The same pointer comes back
// each time, so it stands for the latest offers only. The order of the types matters, since some
// readers stop at the first match and others compare them all.
class PinTypesTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Preset(CLSID_LxFakeFilterA, {OutputPin(u"Out")});
    ASSERT_TRUE(mFilter.Create());
  }
  // The pin, offering these types.
  CFilterPin* Offering(const std::vector<COffer>& offers) {
    // Both are released before the new filter is made, so types from an earlier call do not pile
    // up and mPin does not stay with the old filter.
    mFilter.Release();
    mPin.Release();
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which this function cannot
    // do.
    EXPECT_TRUE(mFilter.Create());
    for (const COffer& offer : offers) Fake(mFilter)->AddType(0, offer.Type());
    return &mPin;
  }

  // Declared before mPin, which takes its address; members are destroyed in reverse, so the pin
  // goes first.
  CTestFilter mFilter{nullptr, "Pins", CLSID_LxFakeFilterA};
  CFilterPin mPin{&mFilter, "Out", false};
};

TEST_F(PinTypesTest, ConvertibleVideoIsUncompressedOrAYuvLayoutTheConvertersRead) {
  struct SCase {
    DWORD compression;
    bool convertible;
  };
  const SCase table[] = {
      {BI_RGB, true},          {BI_BITFIELDS, true},     {FourCC("YV12"), true}, {FourCC("YUY2"), true},
      {FourCC("YVYU"), true},  {FourCC("UYVY"), true},   {FourCC("XVID"), false}, {FourCC("I420"), false},
      {FourCC("MJPG"), false},
  };
  for (const SCase& c : table) {
    // Each compression is tried in both video format blocks, as the header sits at a different
    // offset in each.
    EXPECT_EQ(HasConvertibleVideoType(Offering({Video(c.compression, 320, 240, 0)})), c.convertible) << c.compression;
    EXPECT_EQ(HasConvertibleVideoType(Offering({Video2(c.compression, 320, 240, 0, 4, 3)})), c.convertible);
  }
  // A decoder's output that offers YV12 after its MPEG-4 type.
  EXPECT_TRUE(HasConvertibleVideoType(Offering({Video(FourCC("XVID"), 320, 240, 0), Video(FourCC("YV12"), 320, 240, 0)})));
  EXPECT_FALSE(HasConvertibleVideoType(Offering({Audio(MEDIASUBTYPE_PCM, 44100, 2, 16)})));
  EXPECT_FALSE(HasConvertibleVideoType(nullptr));
  EXPECT_FALSE(IsConvertibleCompression(nullptr));
}

TEST_F(PinTypesTest, PcmAudioNeedsTheSubtypeAndTheWaveFormat) {
  // The PCM type comes second, so a reader that looked at the first type alone would fail here.
  EXPECT_TRUE(HasPcmAudioType(Offering({Audio(MEDIASUBTYPE_MP3, 44100, 2, 0), Audio(MEDIASUBTYPE_PCM, 44100, 2, 16)})));
  EXPECT_FALSE(HasPcmAudioType(Offering({Audio(MEDIASUBTYPE_MP3, 44100, 2, 0)})));
  EXPECT_FALSE(HasPcmAudioType(Offering({Video(BI_RGB, 1, 1, 0)})));
  EXPECT_FALSE(HasPcmAudioType(Offering({})));
}

TEST_F(PinTypesTest, VideoFiguresOfTheFirstVideoType) {
  struct SCase {
    const char* label;
    COffer offer;
    USHORT width, height;
    double rate, aspect;
  };
  // The rate is 10,000,000 divided by the frame time in 100 ns units: 400000 gives 25. A zero or
  // negative time gives 0. A negative height marks a top-down picture and is reported as 480.
  // Picture aspect figures win over the size: 16:9 gives 1.78, not 720/576, and 16:0 gives 0.
  const SCase table[] = {
      {"NTSC", Video(BI_RGB, 720, -480, 333667), 720, 480, 29.97, 1.5},
      {"PAL", Video(BI_RGB, 720, 576, 400000), 720, 576, 25.0, 1.25},
      {"no frame time", Video(FourCC("XVID"), 640, 480, 0), 640, 480, 0.0, 640.0 / 480.0},
      {"negative frame time", Video(FourCC("XVID"), 640, 480, -1), 640, 480, 0.0, 640.0 / 480.0},
      {"picture aspect", Video2(FourCC("YV12"), 720, 576, 400000, 16, 9), 720, 576, 25.0, 16.0 / 9.0},
      {"no aspect", Video2(FourCC("YV12"), 720, 576, 0, 16, 0), 720, 576, 0.0, 0.0},
      {"no height", Video(BI_RGB, 16, 0, 400000), 16, 0, 25.0, 0.0},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.label);
    USHORT width = 1, height = 1;
    double rate = -1, aspect = -1;
    ASSERT_TRUE(GetPinVideoInfo(Offering({Audio(MEDIASUBTYPE_PCM, 8000, 1, 8), c.offer}), width, height, rate, aspect));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // Compared exactly: 10,000,000 / 333667 is 29.97000003, so the NTSC row holds only because the
    // rate is rounded.
    EXPECT_EQ(rate, c.rate);
    EXPECT_DOUBLE_EQ(aspect, c.aspect);
  }
  USHORT width = 1, height = 1;
  double rate = -1, aspect = -1;
  EXPECT_FALSE(GetPinVideoInfo(Offering({Audio(MEDIASUBTYPE_PCM, 8000, 1, 8)}), width, height, rate, aspect));
  // With no video type the caller's values stay as they were.
  EXPECT_EQ(width, 1);
  EXPECT_EQ(rate, -1);
}

TEST_F(PinTypesTest, AudioReadersTakeTheMostBitsOrTheFirstType) {
  CFilterPin* pin = Offering({Video(BI_RGB, 1, 1, 0), Audio(MEDIASUBTYPE_PCM, 22050, 1, 8),
                              Audio(MEDIASUBTYPE_PCM, 44100, 2, 16), Audio(MEDIASUBTYPE_PCM, 48000, 2, 16)});
  ULONG rate = 0;
  USHORT channels = 0, bits = 0;
  ASSERT_TRUE(GetPinAudioInfo(pin, rate, channels, bits));
  // Two types have 16 bits; the earlier one, at 44100, is kept because a later type must have more
  // bits to replace it.
  EXPECT_EQ(rate, 44100u);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(bits, 16);

  rate = channels = 0;
  // The bits passed in are the mark to beat. No type exceeds 16, so the rate stays 0, yet the
  // result is true because audio was found.
  bits = 16;  // nothing beyond what the caller has
  EXPECT_TRUE(GetPinAudioInfo(pin, rate, channels, bits));
  EXPECT_EQ(rate, 0u);

  USHORT most = 4;
  EXPECT_TRUE(GetPinMaxBitsPerSample(pin, most));
  EXPECT_EQ(most, 16);

  // The first type is video: no first audio.
  EXPECT_FALSE(GetPinFirstAudioInfo(pin, rate, channels));
  ASSERT_TRUE(GetPinFirstAudioInfo(Offering({Audio(MEDIASUBTYPE_MP3, 32000, 1, 0), Audio(MEDIASUBTYPE_PCM, 48000, 2, 16)}),
                                   rate, channels));
  // The MP3 type wins by position, although the PCM type after it has more bits.
  EXPECT_EQ(rate, 32000u);
  EXPECT_EQ(channels, 1);

  EXPECT_FALSE(GetPinAudioInfo(Offering({Video(BI_RGB, 1, 1, 0)}), rate, channels, bits));
  EXPECT_FALSE(GetPinMaxBitsPerSample(nullptr, most));
}

TEST_F(PinTypesTest, ShortFormatBlocksAreNotRead) {
  // Eight bytes are fewer than any of the three format structures needs. A reader going by the
  // format GUID alone would read past the block.
  struct SShort {
    BYTE bytes[8];
  } tiny{};
  USHORT width = 1, height = 1;
  double rate = -1, aspect = -1;
  ULONG sampleRate = 0;
  USHORT channels = 0, bits = 0;
  CFilterPin* pin = Offering({COffer(MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo, tiny),
                              COffer(MEDIATYPE_Video, GUID_NULL, FORMAT_VideoInfo2, tiny),
                              COffer(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, FORMAT_WaveFormatEx, tiny)});
  EXPECT_FALSE(GetPinVideoInfo(pin, width, height, rate, aspect));
  EXPECT_FALSE(HasConvertibleVideoType(pin));
  EXPECT_FALSE(GetPinAudioInfo(pin, sampleRate, channels, bits));
}

}  // namespace
