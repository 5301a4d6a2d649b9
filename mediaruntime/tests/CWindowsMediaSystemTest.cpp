// The Windows Media catalogue over the format runtime: the system profiles of the four versions,
// the custom ".prx" files of the application's and the user's folders, the lookups, the copies
// and the dumps; and no profiles, silently, without the runtime.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "NoCompressorProbes.h"
#include "RuntimeFixture.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "win32/CodePage.h"

namespace {

// The custom profiles of the close-match test lie at this rate or up to 200000 above it. That test
// relies on no version 8 system profile being as near to the wanted rate as they are.
constexpr ULONG kCustomBitrate = 50000000;

// The two managers come from calling the format runtime directly, so expected values are worked
// out apart from the catalogue under test, and they work even in the test that installs no runtime
// for the program. Each test puts the runtime and its ".prx" files in place before it constructs a
// CWindowsMediaSystem.
class WindowsMediaTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(WMCreateProfileManager(mManager.Receive())));
    // The second interface is needed for SetSystemProfileVersion. The version set through it
    // decides which profiles mManager counts and loads.
    mManager2 = QueryRef<IWMProfileManager2>(mManager.Get(), IID_IWMProfileManager2);
    ASSERT_TRUE(mManager2);
  }
  // The runtime where the program loads it from, beside the program.
  void InstallRuntime() {
    std::filesystem::create_symlink(LX_WMFORMAT, mEnvironment.App().File("libwmformat.so"));
  }
  std::string AppProfiles() const { return mEnvironment.App().Path() + "WM Profiles/"; }
  std::string UserProfiles() const { return mEnvironment.DataFolder() + "WM Profiles/"; }

  // The runtime's first version 8 profile of that kind, renamed, its streams at `bitrate`
  // together, saved as text; `version` replaces the saved version when given.
  std::u16string ProfileText(const char* name, bool audio, ULONG bitrate, const char* version = nullptr) {
    // From here the count and the indexes of mManager cover version 8 only. The setting stays in
    // the manager, which is why SystemCount also sets its version before it counts.
    mManager2->SetSystemProfileVersion(WMT_VER_8_0);
    DWORD count = 0;
    mManager->GetSystemProfileCount(&count);
    for (DWORD i = 0; i < count; ++i) {
      TComRef<IWMProfile> profile;
      if (FAILED(mManager->LoadSystemProfile(i, profile.Receive()))) continue;
      // The record takes over the reference, so `p` below is borrowed from it and may be used only
      // while `record` lives, that is, within this pass of the loop.
      CWmProfile record(nullptr, profile.Detach(), 8);
      if (!record.HasVideo() || record.HasAudio() != audio) continue;
      IWMProfile* p = record.GetProfile();
      p->SetName(Utf8ToWide(name).c_str());
      DWORD streams = 0;
      p->GetStreamCount(&streams);
      for (DWORD s = 0; s < streams; ++s) {
        TComRef<IWMStreamConfig> stream;
        p->GetStream(s, stream.Receive());
        // Every stream but the first gets 32000 and the first gets the rest, so the sum is exactly
        // `bitrate`. With two streams and 700000 that is 668000 + 32000. `bitrate` must be greater
        // than 32000 for each further stream, or the unsigned subtraction wraps around.
        stream->SetBitrate(s == 0 ? bitrate - 32000 * (streams - 1) : 32000);
        // GetStream gives a configuration to edit, and the new bitrate becomes part of the profile
        // only when it is handed back here.
        p->ReconfigStream(stream.Get());
      }
      DWORD length = 0;
      // The first call has no buffer and only asks for the length, which counts the terminating
      // zero. The second fills the text, so the zero stays in the string as its last unit.
      mManager->SaveProfile(p, nullptr, &length);
      std::u16string text(length, u'\0');
      mManager->SaveProfile(p, text.data(), &length);
      if (version) {
        const std::string utf8 = WideToUtf8(text.c_str());
        const std::size_t at = utf8.find("version=\"");
        // The 9 skips `version="`, so `end` is the closing quote of the value and only the digits
        // between the two are replaced.
        const std::size_t end = utf8.find('"', at + 9);
        text = Utf8ToWide((utf8.substr(0, at + 9) + version + utf8.substr(end)).c_str());
        // Both conversions go through c_str() and stop at the terminating zero, so it has to be
        // put back to match a text saved without a replaced version.
        text.push_back(u'\0');
      }
      return text;
    }
    // FAIL() cannot be used in a method that returns a value, so the failure is recorded and an
    // empty text returned.
    ADD_FAILURE() << "no version 8 profile of that kind";
    return {};
  }
  // The text's units with the terminating zero, as the runtime saves a ".prx".
  static void WriteFile(const std::string& path, const std::u16string& text) {
    // Creates the missing folders as well, which lets a test name a file several folders deep. The
    // stream is a temporary, so the file is closed and complete when the statement ends.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(text.data()),
                                                static_cast<std::streamsize>(text.size() * sizeof(char16_t)));
  }
  DWORD SystemCount(WMT_VERSION version) {
    DWORD count = 0;
    mManager2->SetSystemProfileVersion(version);
    mManager->GetSystemProfileCount(&count);
    return count;
  }
  static DWORD StreamCount(const CWmProfile& profile) {
    DWORD count = 0;
    profile.GetProfile()->GetStreamCount(&count);
    return count;
  }

  TComRef<IWMProfileManager> mManager;
  TComRef<IWMProfileManager2> mManager2;
  CNoCompressorProbes mProbes;
};

TEST_F(WindowsMediaTest, WithoutTheRuntimeThereAreNoProfilesAndNothingIsSaid) {
  CWindowsMediaSystem system(mProbes);
  EXPECT_EQ(system.GetProfileCount(), 0);
  for (USHORT version = 0; version <= 9; ++version) EXPECT_FALSE(system.HasProfile(version));
  EXPECT_EQ(system.GetProfile(0), nullptr);
  EXPECT_EQ(system.GetProfile(0, ""), nullptr);
  EXPECT_EQ(system.FindCloseMatch(0, 100000, true, true), nullptr);
  EXPECT_EQ(system.FindClosestBitrate(100000, true, true), 0u);
  // The missing runtime must not lead to a message either: the fixture's prompter would have
  // recorded it.
  EXPECT_TRUE(mPrompter.prompts.empty());
}

TEST_F(WindowsMediaTest, SystemProfilesOfTheFourVersionsInOrder) {
  InstallRuntime();
  CWindowsMediaSystem system(mProbes);
  // The elements are evaluated from left to right, and each call sets its own version before
  // counting. The order is also the one the catalogue must list the versions in.
  const DWORD counts[] = {SystemCount(WMT_VER_4_0), SystemCount(WMT_VER_7_0), SystemCount(WMT_VER_8_0),
                          SystemCount(WMT_VER_9_0)};
  ASSERT_EQ(system.GetProfileCount(), static_cast<int>(counts[0] + counts[1] + counts[2] + counts[3]));
  const USHORT versions[] = {4, 7, 8, 9};
  int index = 0;
  for (int v = 0; v < 4; ++v)
    for (DWORD i = 0; i < counts[v]; ++i, ++index) EXPECT_EQ(system.GetProfile(index)->GetVersion(), versions[v]);
  // After the loops `index` equals the number of profiles, so this is the first position past the
  // end.
  EXPECT_EQ(system.GetProfile(index), nullptr);
  EXPECT_EQ(system.GetProfile(-1), nullptr);
  for (USHORT version = 0; version <= 9; ++version)
    EXPECT_EQ(system.HasProfile(version), version == 4 || version == 7 || version >= 8) << version;

  // What a record says of its streams.
  for (int i = 0; i < system.GetProfileCount(); ++i) {
    const CWmProfile* profile = system.GetProfile(i);
    SCOPED_TRACE(static_cast<const char*>(profile->GetName()));
    ULONG bitrate = 0;
    bool video = false, audio = false;
    for (DWORD s = 0; s < StreamCount(*profile); ++s) {
      TComRef<IWMStreamConfig> stream;
      ASSERT_TRUE(SUCCEEDED(profile->GetProfile()->GetStream(s, stream.Receive())));
      GUID type;
      DWORD rate = 0;
      stream->GetStreamType(&type);
      stream->GetBitrate(&rate);
      video |= type == MEDIATYPE_Video;
      audio |= type == MEDIATYPE_Audio;
      // The expected flags and total are worked out from the streams themselves: a kind is present
      // if one stream has it, and the bitrate is the sum over all streams.
      bitrate += rate;
    }
    EXPECT_EQ(profile->HasVideo(), video);
    EXPECT_EQ(profile->HasAudio(), audio);
    EXPECT_EQ(profile->GetBitrate(), bitrate);
    EXPECT_FALSE(profile->GetName().IsEmpty());
  }

  // By name within one version, or in any.
  const CWmProfile* v8 = system.GetProfile(static_cast<int>(counts[0] + counts[1]));
  // `v8` sits at counts[0] + counts[1], right behind versions 4 and 7, and is thus the first of
  // version 8. As an argument, version 0 means any version. The name must match exactly, since one
  // added space already finds nothing.
  EXPECT_EQ(system.GetProfile(8, v8->GetName()), v8);
  EXPECT_EQ(system.GetProfile(0, v8->GetName()), v8);
  EXPECT_EQ(system.GetProfile(7, v8->GetName()), nullptr);
  EXPECT_EQ(system.GetProfile(0, CString(v8->GetName()) + " "), nullptr);
}

TEST_F(WindowsMediaTest, CloseMatchesByVersionKindAndBitrateTheEarlierOnATie) {
  InstallRuntime();
  // In the order listed: A has 50000000 and B 50200000, both video only; C has 50100000 with
  // audio; D has 50100000, video only, with a version number that is none of the four.
  WriteFile(AppProfiles() + "A.prx", ProfileText("Custom A", false, kCustomBitrate));
  WriteFile(AppProfiles() + "B.prx", ProfileText("Custom B", false, kCustomBitrate + 200000));
  WriteFile(AppProfiles() + "C.prx", ProfileText("Custom C", true, kCustomBitrate + 100000));
  WriteFile(AppProfiles() + "D.prx", ProfileText("Custom D", false, kCustomBitrate + 100000, "123456"));
  CWindowsMediaSystem system(mProbes);
  const CWmProfile* a = system.GetProfile(0, "Custom A");
  const CWmProfile* c = system.GetProfile(0, "Custom C");
  const CWmProfile* d = system.GetProfile(0, "Custom D");
  ASSERT_TRUE(a && c && d && system.GetProfile(8, "Custom B"));
  EXPECT_EQ(a->GetBitrate(), kCustomBitrate);
  EXPECT_EQ(a->GetVersion(), 8);
  EXPECT_EQ(d->GetVersion(), 0);  // not a version of the four
  // Here 0 is not "any version" but the version of D's record. With system profiles alone the same
  // question is answered with false.
  EXPECT_TRUE(system.HasProfile(0));
  EXPECT_EQ(system.GetProfile(8, "Custom D"), nullptr);

  // 50100000 is D's exact rate and lies 100000 from both A and B. D wins when every version
  // counts, and version 8 leaves a tie that goes to A, listed first. Asking for neither video nor
  // audio finds nothing.
  const ULONG wanted = kCustomBitrate + 100000;
  const struct {
    USHORT version;
    bool video, audio;
    const CWmProfile* found;
  } table[] = {
      {0, true, false, d},  // every version: the exact one
      {8, true, false, a},  // A and B are as close: the earlier
      {8, true, true, c},
      {0, false, false, nullptr},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(std::to_string(t.version) + (t.video ? " video" : "") + (t.audio ? " audio" : ""));
    EXPECT_EQ(system.FindCloseMatch(t.version, wanted, t.video, t.audio), t.found);
  }
  EXPECT_EQ(system.FindClosestBitrate(wanted, true, false), wanted);
  // Version 9 sees neither the custom ones nor the one of no version: its own closest.
  const CWmProfile* nine = system.FindCloseMatch(9, wanted, true, false);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->GetVersion(), 9);
  for (int i = 0; i < system.GetProfileCount(); ++i) {
    const CWmProfile* p = system.GetProfile(i);
    if (p->GetVersion() == 9 && p->HasVideo() && !p->HasAudio()) {
      // The cast makes the subtraction signed and 64 bits wide. A rate below the wanted one would
      // otherwise wrap to a huge unsigned difference.
      EXPECT_GE(std::llabs(static_cast<LONGLONG>(p->GetBitrate()) - wanted),
                std::llabs(static_cast<LONGLONG>(nine->GetBitrate()) - wanted));
    }
  }
  // The writer's interface answers the same.
  EXPECT_EQ(CMediaCatalogue::Get()->FindCloseMatch(0, wanted, true, false), d);
  // The same pointers come back, so this interface reaches the very system constructed above and
  // not a second catalogue.
  EXPECT_EQ(CMediaCatalogue::Get()->GetProfile(0, "Custom C"), c);
}

TEST_F(WindowsMediaTest, CustomFilesOfBothFoldersSubfoldersIncludedBadOnesSkipped) {
  InstallRuntime();
  WriteFile(AppProfiles() + "App.prx", ProfileText("From the application", true, 600000));
  // Two folders down and with the extension in capitals: the search goes into subfolders and
  // ignores the case of ".prx". The ".txt" below holds a valid profile, so only its extension
  // keeps it out.
  WriteFile(AppProfiles() + "Custom/Deeper/Nested.PRX", ProfileText("In a subfolder", true, 600000));
  WriteFile(AppProfiles() + "NotAProfile.txt", ProfileText("Not listed", true, 600000));
  WriteFile(UserProfiles() + "User.prx", ProfileText("From the user", true, 600000));
  WriteFile(AppProfiles() + "Invalid.prx", u"<profile version=\"589824\" name=\"Broken\"><streamconfig");
  WriteFile(AppProfiles() + "Garbage.prx", std::u16string(u"\xFFFE\x0001 garbage", 10));
  mEnvironment.App().Write("WM Profiles/Empty.prx", "");
  // A single byte, only half of a UTF-16 unit.
  mEnvironment.App().Write("WM Profiles/Odd.prx", "<");
  CWindowsMediaSystem system(mProbes);
  std::set<std::string> custom;
  // Marks where the system profiles end. If one of them followed a custom profile, the count from
  // here to the end would come out above 3.
  int firstCustom = -1;
  for (int i = 0; i < system.GetProfileCount(); ++i) {
    const std::string name = system.GetProfile(i)->GetName().operator LPCSTR();
    // The system profiles are told apart by their names, so no custom profile in this test may
    // have a name that begins with "Version ".
    if (name.rfind("Version ", 0) == 0) continue;
    if (firstCustom < 0) firstCustom = i;
    custom.insert(name);
  }
  EXPECT_EQ(custom, (std::set<std::string>{"From the application", "In a subfolder", "From the user"}));
  // After the system profiles, the application's folder before the user's.
  EXPECT_EQ(system.GetProfileCount() - firstCustom, 3);
  EXPECT_EQ(system.GetProfile(system.GetProfileCount() - 1)->GetName(), "From the user");
  EXPECT_TRUE(mPrompter.prompts.empty());
}

TEST_F(WindowsMediaTest, ReadProfileTakesEveryByteAndEndsInAZeroUnit) {
  // The lengths are given explicitly because the bytes contain zeros. Two bytes make one unit, low
  // byte first, so 61 00 is "a". The third row has a zero unit in the middle, and reading must go
  // on past it to "b".
  const struct {
    std::string bytes;
    std::u16string text;
  } table[] = {
      {std::string("a\0b", 3), u"ab"},  // odd: the last byte is the low half of a unit
      {std::string("a\0b\0", 4), u"ab"},
      {std::string("a\0\0\0b\0", 6), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : table) {
    mEnvironment.App().Write("file.prx", c.bytes);
    const std::u16string text = CWindowsMediaSystem::ReadProfile(mEnvironment.App().File("file.prx").c_str());
    EXPECT_TRUE(text == c.text) << c.bytes.size();
    EXPECT_EQ(text.c_str()[text.size()], u'\0');
  }
  // A missing file and a path that is a folder both give an empty text.
  EXPECT_TRUE(CWindowsMediaSystem::ReadProfile(mEnvironment.App().File("missing.prx").c_str()).empty());
  EXPECT_TRUE(CWindowsMediaSystem::ReadProfile(mEnvironment.App().Path().c_str()).empty());
  const struct {
    WMT_VERSION version;
    USHORT number;
  } versions[] = {{WMT_VER_4_0, 4}, {WMT_VER_7_0, 7}, {WMT_VER_8_0, 8}, {WMT_VER_9_0, 9},
                  {static_cast<WMT_VERSION>(0x50000), 0}, {static_cast<WMT_VERSION>(0x90001), 0}};
  // Only the four exact values have a number. 0x90001 gives 0 and not 9, so the low half of the
  // value counts too.
  for (const auto& v : versions) EXPECT_EQ(CWindowsMediaSystem::GetVersionNumber(v.version), v.number);
}

TEST_F(WindowsMediaTest, CopiesKeepTheProfileAndTheVideoOnlyCopyItsRecord) {
  InstallRuntime();
  CWindowsMediaSystem system(mProbes);
  const CWmProfile* original = system.FindCloseMatch(8, 300000, true, true);
  ASSERT_NE(original, nullptr);
  // At least two streams are needed, or the video-only copy would have nothing to leave out.
  ASSERT_GE(StreamCount(*original), 2u);

  const std::unique_ptr<CWmProfile> copy = original->Clone();
  ASSERT_NE(copy, nullptr);
  // The copy has a profile object of its own, so a change to its streams does not reach the
  // catalogue's record.
  EXPECT_NE(copy->GetProfile(), original->GetProfile());
  EXPECT_EQ(copy->GetName(), original->GetName());
  EXPECT_EQ(copy->GetVersion(), 8);
  EXPECT_EQ(copy->GetBitrate(), original->GetBitrate());
  EXPECT_TRUE(copy->HasAudio() && copy->HasVideo());

  const std::unique_ptr<CCatalogueProfile> videoOnly = original->CloneVideoOnly();
  ASSERT_NE(videoOnly, nullptr);
  const auto& record = static_cast<const CWmProfile&>(*videoOnly);
  ASSERT_EQ(StreamCount(record), 1u);
  TComRef<IWMStreamConfig> stream;
  GUID type = GUID_NULL;
  ASSERT_TRUE(SUCCEEDED(record.GetProfile()->GetStream(0, stream.Receive())));
  stream->GetStreamType(&type);
  EXPECT_EQ(type, MEDIATYPE_Video);
  EXPECT_TRUE(record.HasAudio());  // the record is not read again
  EXPECT_EQ(record.GetBitrate(), original->GetBitrate());
  // The full copy was made before the video-only one, so equal counts show that the audio was
  // removed from a copy and not from the catalogue's own profile.
  EXPECT_EQ(StreamCount(*original), StreamCount(*copy));  // the original keeps its streams

  // A record without a profile has nothing to copy, and both methods return null.
  CWmProfile empty(nullptr, nullptr, 0);
  EXPECT_EQ(empty.Clone(), nullptr);
  EXPECT_EQ(empty.CloneVideoOnly(), nullptr);
}

TEST_F(WindowsMediaTest, DumpsGoToTheUserFolderUnderOneSafeNameAndReadBack) {
  InstallRuntime();
  const char* hostile = "../../escaped\\..\\name/x";
  WriteFile(AppProfiles() + "Hostile.prx", ProfileText(hostile, true, 700000));
  {
    // The inner block ends this system before the second one is constructed, so the dumps are read
    // back as on a new start.
    CWindowsMediaSystem system(mProbes);
    ASSERT_NE(system.GetProfile(8, hostile), nullptr);
    system.DumpProfiles();
  }
  // Every dump is inside the user's folder, nothing beside or above it.
  int dumped = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(mEnvironment.Config().Path())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".prx") continue;
    // parent_path() has no slash at its end while UserProfiles() has one, so it is added for the
    // comparison.
    EXPECT_EQ(entry.path().parent_path().string() + "/", UserProfiles());
    ++dumped;
  }
  EXPECT_FALSE(std::filesystem::exists(mEnvironment.DataFolder() + "escaped"));
  // Each separator of the name becomes "_" and so does the leading dot, while the later dots stay.
  EXPECT_TRUE(std::filesystem::exists(UserProfiles() + "_._.._escaped_.._name_x.prx"));

  // The next start lists each dump beside what it was dumped from, equal to it.
  CWindowsMediaSystem again(mProbes);
  // Index 0 is a system profile and its dump is listed after it, so the loop starts at 1 and must
  // meet that name exactly once.
  const CWmProfile* original = again.GetProfile(0);
  ASSERT_NE(original, nullptr);
  EXPECT_GT(dumped, 4);
  int copies = 0;
  const CWmProfile* hostileCopy = nullptr;
  for (int i = 1; i < again.GetProfileCount(); ++i) {
    const CWmProfile* p = again.GetProfile(i);
    if (p->GetName() == original->GetName()) {
      ++copies;
      EXPECT_EQ(p->GetBitrate(), original->GetBitrate());
      EXPECT_EQ(p->GetVersion(), original->GetVersion());
    }
    // The last match stays. The user's folder is listed after the application's, so this is the
    // dump and not the file it came from. Its full name is kept inside the text, and only the file
    // name was changed.
    if (p->GetName() == hostile) hostileCopy = p;
  }
  EXPECT_EQ(copies, 1);
  ASSERT_NE(hostileCopy, nullptr);
  EXPECT_EQ(hostileCopy->GetBitrate(), 700000u);
}

TEST(WmProfileNames, OneSafeFileName) {
  // Slashes, backslashes and control characters become "_", and so does a dot at the start, but
  // colons, spaces and brackets stay. The limit is 200 bytes: 199 letters and a two-byte character
  // make 201, and cutting at 200 would split that character, so it is dropped whole.
  const struct {
    std::string name;
    std::string file;
  } table[] = {
      {"Version 8: Video for LAN (768 Kbps)", "Version 8: Video for LAN (768 Kbps)"},
      {"../up", "_._up"},
      {"..", "_."},
      {"a\\b/c", "a_b_c"},
      {".hidden", "_hidden"},
      {"tab\there\nline", "tab_here_line"},
      {"", "_"},
      {std::string(199, 'x') + "\u00e9", std::string(199, 'x')},  // not cut inside a character
      {std::string(300, 'y'), std::string(200, 'y')},
  };
  for (const auto& c : table) EXPECT_EQ(std::string(CWmProfile::SafeFileName(c.name.c_str())), c.file) << c.name;
}

}  // namespace
