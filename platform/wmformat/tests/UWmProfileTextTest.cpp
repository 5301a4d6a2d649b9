// Profile text: what is written reads back as the same profile; text that is not a profile is
// refused without harm.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>

#include "UWmProfileText.h"
#include "UWmSystemProfiles.h"
#include "testsupport/Deadlines.h"
#include "testsupport/TestFolders.h"
#include "win32/CodePage.h"

namespace {

// Gathers values that are easily lost on the way through XML. Fields not set here keep the
// defaults of SWmStream, and the broken rows further down depend on them: nchannels="2" and
// bicompression="WMV2" come from there.
SWmProfileData CustomProfile() {
  SWmProfileData profile;
  profile.version = WMT_VER_9_0;
  // Holds the characters XML reserves, letters beyond ASCII, a tab and a line break. A parser
  // turns a raw tab or line break in an attribute into a space, so these two survive only when
  // written as character references.
  profile.name = "Mine <\"quoted\"> & \xC3\xA9t\xC3\xA9\tline\nbreak";
  profile.description = "";
  SWmStream audio;
  audio.majorType = MEDIATYPE_Audio;
  // The numbers 2 and 5 leave gaps, so a reader that numbered the streams by position would be
  // caught.
  audio.number = 2;
  audio.bitrate = 32000;
  audio.name = "Sound";
  // Starts with a zero byte, which would end the data at once if it were handled as a C string.
  audio.audio.codecData = {0x00, 0x88, 0x0F, 0xFF};
  SWmStream video;
  video.number = 5;
  video.bitrate = 500000;
  video.connection = "Video5";
  video.video.width = 352;
  video.video.height = 288;
  video.video.timePerFrame = 400000;
  // Zero is a real value here and must not come back as a missing one.
  video.video.quality = 0;
  profile.streams = {audio, video};
  return profile;
}

std::string Utf8(const SWmProfileData& profile) { return WideToUtf8(UWmProfileText::Write(profile).c_str()); }

std::optional<SWmProfileData> ReadUtf8(const std::string& text) {
  // The converted text is a temporary that lives until the call has returned, long enough for
  // Read.
  return UWmProfileText::Read(Utf8ToWide(text.c_str()).c_str());
}

TEST(UWmProfileText, EverySystemProfileAndACustomOneReadBackEqual) {
  // With the custom one this makes 1 + 8 + 8 + 11 + 11 = 39 profiles.
  std::vector<SWmProfileData> profiles = {CustomProfile()};
  for (WMT_VERSION version : {WMT_VER_4_0, WMT_VER_7_0, WMT_VER_8_0, WMT_VER_9_0})
    for (const SWmProfileData& profile : UWmSystemProfiles::Profiles(version)) profiles.push_back(profile);
  for (const SWmProfileData& profile : profiles) {
    const std::optional<SWmProfileData> read = UWmProfileText::Read(UWmProfileText::Write(profile).c_str());
    ASSERT_TRUE(read) << profile.name;
    EXPECT_EQ(*read, profile) << profile.name;
  }
}

TEST(UWmProfileText, AProfileWithoutStreamsOrDescriptionReads) {
  // 458752 is 0x70000, the value of WMT_VER_7_0.
  const std::optional<SWmProfileData> read = ReadUtf8("<profile version=\"458752\" name=\"Empty\"/>");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, WMT_VER_7_0);
  EXPECT_EQ(read->name, "Empty");
  EXPECT_TRUE(read->streams.empty());
}

TEST(UWmProfileText, AnUnknownVersionAndUnknownElementsAreKept) {
  const std::optional<SWmProfileData> read =
      ReadUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><profile version=\"12345\" name=\"Odd\" extra=\"1\">"
               "<comment>anything</comment></profile>");
  ASSERT_TRUE(read);
  // 12345 is none of the four named versions, so it is compared as a plain number.
  EXPECT_EQ(static_cast<DWORD>(read->version), 12345u);
}

// Each row takes a valid profile's text and breaks one thing in it.
struct SBrokenText {
  const char* what;
  // The first occurrence is replaced. The audio stream is written first, so text that both streams
  // share, such as majortype=, needs enough of its value to pick one.
  const char* from;
  const char* to;
};

class UWmProfileTextBroken : public testing::TestWithParam<SBrokenText> {};

TEST_P(UWmProfileTextBroken, IsRefused) {
  std::string text = Utf8(CustomProfile());
  const std::size_t at = text.find(GetParam().from);
  // Stops a row whose search text no longer occurs; otherwise the unbroken text would be read and
  // the failure would point at the wrong cause.
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  text.replace(at, std::string(GetParam().from).size(), GetParam().to);
  EXPECT_FALSE(ReadUtf8(text)) << text;
}

// Several rows sit right at a limit: 4294967296 is 2^32, one more than a DWORD holds, 64 is one
// above the highest stream number, and the GUID and codec data are each one digit short. In the
// codec row the subtype ends up disagreeing with the unchanged format tag.
INSTANTIATE_TEST_SUITE_P(
    Rows, UWmProfileTextBroken,
    testing::Values(SBrokenText{"root element", "<profile ", "<profil "},
                    SBrokenText{"cut short", "</profile>", "</prof"},
                    SBrokenText{"version not a number", "version=\"589824\"", "version=\"nine\""},
                    SBrokenText{"version missing", "version=\"589824\"", ""},
                    SBrokenText{"version too large", "version=\"589824\"", "version=\"4294967296\""},
                    SBrokenText{"negative bitrate", "bitrate=\"32000\"", "bitrate=\"-32000\""},
                    SBrokenText{"zero bitrate", "bitrate=\"32000\"", "bitrate=\"0\""},
                    SBrokenText{"stream number zero", "streamnumber=\"2\"", "streamnumber=\"0\""},
                    SBrokenText{"stream number too large", "streamnumber=\"2\"", "streamnumber=\"64\""},
                    SBrokenText{"stream number repeated", "streamnumber=\"5\"", "streamnumber=\"2\""},
                    SBrokenText{"major type unknown", "majortype=\"{73647561", "majortype=\"{73747874"},
                    SBrokenText{"malformed GUID", "majortype=\"{73647561", "majortype=\"{7364756"},
                    SBrokenText{"subtype of another codec", "subtype=\"{00000161", "subtype=\"{00000160"},
                    SBrokenText{"no channels", "nchannels=\"2\"", "nchannels=\"0\""},
                    SBrokenText{"odd codec data", "codecdata=\"00880FFF\"", "codecdata=\"00880FF\""},
                    SBrokenText{"codec data not hex", "codecdata=\"00880FFF\"", "codecdata=\"00880FGG\""},
                    SBrokenText{"width of zero", "biwidth=\"352\"", "biwidth=\"0\""},
                    SBrokenText{"huge height", "biheight=\"288\"", "biheight=\"100000\""},
                    SBrokenText{"frame time of zero", "avgtimeperframe=\"400000\"", "avgtimeperframe=\"0\""},
                    SBrokenText{"codec code too long", "bicompression=\"WMV2\"", "bicompression=\"WMV22\""},
                    SBrokenText{"no bitmap header", "<bitmapinfoheader", "<bitmap"},
                    SBrokenText{"trailing garbage in a number", "biwidth=\"352\"", "biwidth=\"352x\""}),
    [](const testing::TestParamInfo<SBrokenText>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so spaces become
      // underscores. The cast is needed because isalnum is undefined for negative char values.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(UWmProfileText, TextThatIsNoDocumentIsRefused) {
  // Read gets only a pointer, so the text ends for it at the embedded zero, before the tag is
  // closed.
  const std::u16string withNul = std::u16string(u"<profile version=\"1\" name=\"a\"") + u'\0' + u"/>";
  // The fourth text has high surrogates without their low halves, which is not valid UTF-16.
  for (const char16_t* text : {u"", u"not xml at all", u"<profile", u"\xD800\xD800<<>>", withNul.c_str()})
    EXPECT_FALSE(UWmProfileText::Read(text));
  EXPECT_FALSE(UWmProfileText::Read(nullptr));
}

// The entity names a pipe that nobody writes: a reader that opened it would wait for ever, and the
// deadline ends the run.
TEST(UWmProfileText, ExternalEntitiesAreNotFetched) {
  TempFolder folder;
  const std::string pipe = folder.File("secret.pipe");
  // Opening a pipe for reading blocks until someone opens it for writing, so a fetch shows up as a
  // hang rather than a wrong value.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string doctype = "<!DOCTYPE profile [<!ENTITY secret SYSTEM \"file://" + pipe + "\">]>";
  // Stays in force to the end of the test and so covers both reads.
  const StDeadline deadline("reading a profile whose entity names a pipe");
  // Named in an attribute, the entity makes no well-formed document; in content it stays unread.
  EXPECT_FALSE(ReadUtf8(doctype + "<profile version=\"589824\" name=\"x\" description=\"&secret;\"/>"));
  const std::optional<SWmProfileData> read =
      ReadUtf8(doctype + "<profile version=\"589824\" name=\"x\"><comment>&secret;</comment></profile>");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, "x");
}

TEST(UWmProfileText, AVeryLongTextIsRefused) {
  // The name has 2,097,152 characters and the document is otherwise well-formed, so its length
  // alone can be the reason for refusing it.
  std::string text = "<profile version=\"589824\" name=\"" + std::string(2 << 20, 'a') + "\"/>";
  EXPECT_FALSE(ReadUtf8(text));
}

}  // namespace
