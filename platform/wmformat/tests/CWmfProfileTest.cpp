// Profiles and their streams: names, stream copies, removal as a video-only clone does it, new
// streams, and media types in the caller's buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "WmTestSupport.h"
#include "dshow/Formats.h"

namespace {

// Every test gets a newly loaded profile, so changes made by one do not reach another. The figures
// in the text below are the ones the tests expect back, for example format tag 353, which is 0x161
// and matches the audio subtype.
class WmProfile : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(WMCreateProfileManager(&mManager), S_OK);
    // An audio stream (1) and a video stream (2) at 640x480.
    const char16_t* text =
        u"<profile version=\"589824\" name=\"Br\u00FCcke 2\" description=\"d\">"
        u"<streamconfig majortype=\"{73647561-0000-0010-8000-00AA00389B71}\" streamnumber=\"1\" streamname=\"A\""
        u" inputname=\"Audio1\" bitrate=\"64000\" bufferwindow=\"3000\">"
        u"<wmmediatype subtype=\"{00000161-0000-0010-8000-00AA00389B71}\"><waveformatex wformattag=\"353\""
        u" nchannels=\"2\" nsamplespersec=\"44100\" navgbytespersec=\"8000\" nblockalign=\"371\""
        u" wbitspersample=\"16\" codecdata=\"0088\"/></wmmediatype></streamconfig>"
        u"<streamconfig majortype=\"{73646976-0000-0010-8000-00AA00389B71}\" streamnumber=\"2\" streamname=\"V\""
        u" inputname=\"Video2\" bitrate=\"700000\" bufferwindow=\"5000\">"
        u"<videomediaprops maxkeyframespacing=\"80000000\" quality=\"60\"/>"
        u"<wmmediatype subtype=\"{32564D57-0000-0010-8000-00AA00389B71}\"><videoinfoheader"
        u" avgtimeperframe=\"333667\"><bitmapinfoheader biwidth=\"640\" biheight=\"480\" bibitcount=\"24\""
        u" bicompression=\"WMV2\"/></videoinfoheader></wmmediatype></streamconfig></profile>";
    ASSERT_EQ(mManager->LoadProfileByData(text, &mProfile), S_OK);
  }

  DWORD StreamCount() {
    DWORD count = 0;
    mProfile->GetStreamCount(&count);
    return count;
  }

  // The stream's media type in a buffer of exactly the size asked for.
  static std::vector<BYTE> MediaType(IWMStreamConfig* config) {
    TRef<IWMMediaProps> props;
    EXPECT_EQ(config->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props)), S_OK);
    DWORD size = 0;
    EXPECT_EQ(props->GetMediaType(nullptr, &size), S_OK);
    // The buffer has exactly the reported size, so a size reported too small would mean a write
    // past its end.
    std::vector<BYTE> buffer(size);
    // One byte short must be refused, and the needed size must be put back into the variable.
    DWORD shortSize = size - 1;
    EXPECT_EQ(props->GetMediaType(reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data()), &shortSize), ASF_E_BUFFERTOOSMALL);
    EXPECT_EQ(shortSize, size);
    EXPECT_EQ(props->GetMediaType(reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data()), &size), S_OK);
    // The vector is moved or built in place, so its memory block stays where it is and pointers
    // into it, such as pbFormat, remain valid for the caller. A copy would break them.
    return buffer;
  }

  TRef<IWMProfileManager> mManager;
  TRef<IWMProfile> mProfile;
};

TEST_F(WmProfile, TheNameFollowsTheLengthProtocolInUtf16) {
  DWORD length = 0;
  ASSERT_EQ(mProfile->GetName(nullptr, &length), S_OK);
  // Eight UTF-16 units plus the zero. In UTF-8 the ü takes two bytes, so a length counted in bytes
  // would be 10.
  EXPECT_EQ(length, 9u);  // "Brücke 2" and the zero
  std::u16string name(length, u'#');
  DWORD shortLength = 3;
  EXPECT_EQ(mProfile->GetName(name.data(), &shortLength), ASF_E_BUFFERTOOSMALL);
  EXPECT_EQ(shortLength, 9u);
  ASSERT_EQ(mProfile->GetName(name.data(), &length), S_OK);
  // The string was sized with room for the zero, so the expected value needs one appended too.
  EXPECT_EQ(name, std::u16string(u"Br\u00FCcke 2") + u'\0');
  // U+0007 is a control character other than tab or line break, which a name may not hold.
  EXPECT_EQ(mProfile->SetName(u"bell\u0007"), E_INVALIDARG);
}

TEST_F(WmProfile, MediaTypesCarryTheFiguresOfTheStream) {
  TRef<IWMStreamConfig> audio, video;
  // GetStream takes a position from 0, GetStreamByNumber the number stored in the stream: position
  // 0 is stream 1 here.
  ASSERT_EQ(mProfile->GetStream(0, &audio), S_OK);
  ASSERT_EQ(mProfile->GetStreamByNumber(2, &video), S_OK);

  const std::vector<BYTE> audioBuffer = MediaType(audio.get());
  const auto* audioType = reinterpret_cast<const WM_MEDIA_TYPE*>(audioBuffer.data());
  EXPECT_EQ(audioType->majortype, MEDIATYPE_Audio);
  EXPECT_EQ(audioType->formattype, FORMAT_WaveFormatEx);
  // The two bytes of codec data follow directly after the header, and cbSize repeats their count.
  ASSERT_EQ(audioType->cbFormat, sizeof(WAVEFORMATEX) + 2);
  WAVEFORMATEX wave;
  // Copied out because a byte buffer does not promise the alignment the structure needs.
  std::memcpy(&wave, audioType->pbFormat, sizeof(wave));
  EXPECT_EQ(wave.wFormatTag, 0x161);
  EXPECT_EQ(wave.nChannels, 2);
  EXPECT_EQ(wave.nSamplesPerSec, 44100u);
  EXPECT_EQ(wave.nBlockAlign, 371);
  EXPECT_EQ(wave.cbSize, 2);
  // The codec data is 00 88, so its second byte lies one past the end of the header.
  EXPECT_EQ(audioType->pbFormat[sizeof(wave) + 1], 0x88);

  const std::vector<BYTE> videoBuffer = MediaType(video.get());
  const auto* videoType = reinterpret_cast<const WM_MEDIA_TYPE*>(videoBuffer.data());
  EXPECT_EQ(videoType->subtype, FourCCGuid("WMV2"));
  ASSERT_EQ(videoType->formattype, FORMAT_VideoInfo);
  VIDEOINFOHEADER info;
  std::memcpy(&info, videoType->pbFormat, sizeof(info));
  EXPECT_EQ(info.bmiHeader.biWidth, 640);
  EXPECT_EQ(info.bmiHeader.biHeight, 480);
  EXPECT_EQ(info.AvgTimePerFrame, 333667);
  // The text gives no bitrate in the video header; this one is taken from the stream.
  EXPECT_EQ(info.dwBitRate, 700000u);

  TRef<IWMVideoMediaProps> videoProps, audioProps;
  ASSERT_EQ(video->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&videoProps)), S_OK);
  DWORD quality = 0;
  EXPECT_EQ(videoProps->GetQuality(&quality), S_OK);
  EXPECT_EQ(quality, 60u);
  // Only the video stream offers the video properties, so a caller can tell from the query that an
  // audio stream has no quality to read.
  EXPECT_EQ(audio->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&audioProps)), E_NOINTERFACE);
}

TEST_F(WmProfile, RemovingTheNonVideoStreamsFromTheLastLeavesVideoOnly) {
  // Positions are collected first and removed afterwards, so the walk does not run over a list
  // that is changing.
  std::vector<DWORD> nonVideo;
  for (DWORD i = 0; i < StreamCount(); ++i) {
    TRef<IWMStreamConfig> config;
    mProfile->GetStream(i, &config);
    GUID type{};
    config->GetStreamType(&type);
    if (type != MEDIATYPE_Video) nonVideo.push_back(i);
  }
  // Going from the last position to the first keeps the remaining ones valid. With positions 0 and
  // 2 to remove, taking out 0 first would move the other to 1.
  for (auto index = nonVideo.rbegin(); index != nonVideo.rend(); ++index) {
    TRef<IWMStreamConfig> config;
    ASSERT_EQ(mProfile->GetStream(*index, &config), S_OK);
    EXPECT_EQ(mProfile->RemoveStream(config.get()), S_OK);
  }
  ASSERT_EQ(StreamCount(), 1u);
  TRef<IWMStreamConfig> left;
  // The remaining stream keeps number 2 although it is now at position 0; numbers are not
  // reassigned.
  EXPECT_EQ(mProfile->GetStreamByNumber(1, &left), E_INVALIDARG);
  EXPECT_EQ(mProfile->RemoveStreamByNumber(1), E_INVALIDARG);
}

TEST_F(WmProfile, StreamsAreCopiesUntilReconfigured) {
  TRef<IWMStreamConfig> video;
  ASSERT_EQ(mProfile->GetStream(1, &video), S_OK);
  // This changes the copy alone; the profile still reports 700,000 until ReconfigStream hands the
  // copy back.
  ASSERT_EQ(video->SetBitrate(300000), S_OK);
  DWORD bitrate = 0;
  {
    TRef<IWMStreamConfig> again;
    mProfile->GetStream(1, &again);
    again->GetBitrate(&bitrate);
    EXPECT_EQ(bitrate, 700000u);
  }
  ASSERT_EQ(mProfile->ReconfigStream(video.get()), S_OK);
  TRef<IWMStreamConfig> changed;
  mProfile->GetStream(1, &changed);
  changed->GetBitrate(&bitrate);
  EXPECT_EQ(bitrate, 300000u);
}

TEST_F(WmProfile, ANewStreamNeedsAFreeNumberAndAUsableFormat) {
  TRef<IWMStreamConfig> stream;
  ASSERT_EQ(mProfile->CreateNewStream(MEDIATYPE_Audio, &stream), S_OK);
  EXPECT_EQ(mProfile->AddStream(stream.get()), E_INVALIDARG) << "no number yet";
  // Stream numbers end at 63, so 64 is the first one too large.
  EXPECT_EQ(stream->SetStreamNumber(64), E_INVALIDARG);
  ASSERT_EQ(stream->SetStreamNumber(2), S_OK);
  EXPECT_EQ(mProfile->AddStream(stream.get()), E_INVALIDARG) << "number taken";
  ASSERT_EQ(stream->SetStreamNumber(3), S_OK);

  TRef<IWMMediaProps> props;
  ASSERT_EQ(stream->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props)), S_OK);
  // The new stream's own format serves as the starting point, and each step below alters one field
  // of it.
  std::vector<BYTE> buffer = MediaType(stream.get());
  auto* type = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
  WAVEFORMATEX wave;
  std::memcpy(&wave, type->pbFormat, sizeof(wave));
  wave.nChannels = 0;
  // The header is edited in a local copy, so each change must be written back before SetMediaType
  // can see it.
  std::memcpy(type->pbFormat, &wave, sizeof(wave));
  EXPECT_EQ(props->SetMediaType(type), E_INVALIDARG);
  wave.nChannels = 1;
  wave.cbSize = 200;  // more codec data than the block holds
  std::memcpy(type->pbFormat, &wave, sizeof(wave));
  EXPECT_EQ(props->SetMediaType(type), E_INVALIDARG);
  wave.cbSize = 0;
  std::memcpy(type->pbFormat, &wave, sizeof(wave));
  // The block is cut to the bare header to agree with a cbSize of 0.
  type->cbFormat = sizeof(wave);
  EXPECT_EQ(props->SetMediaType(type), S_OK);

  ASSERT_EQ(mProfile->AddStream(stream.get()), S_OK);
  // The two streams of the loaded profile and the new one; the refused attempts added nothing.
  EXPECT_EQ(StreamCount(), 3u);
  TRef<IWMStreamConfig> none;
  // A new stream can be audio or video, and this major type is neither.
  EXPECT_EQ(mProfile->CreateNewStream(MEDIATYPE_Stream, &none), E_INVALIDARG);
}

TEST_F(WmProfile, AStreamOfAnotherRuntimeIsNotTaken) {
  EXPECT_EQ(mProfile->AddStream(nullptr), E_INVALIDARG);
  EXPECT_EQ(mProfile->RemoveStream(nullptr), E_INVALIDARG);
  // Refused calls must leave the stream list as it was.
  EXPECT_EQ(StreamCount(), 2u);
}

}  // namespace
