/*
 * Pins down how ini files are read and written through the private-profile calls. Most tests start
 * from one fixture file in a temporary folder, change it through the calls or behind their back,
 * and compare either the values read or the file's whole text. Reading covers trimming, quotes,
 * numbers and short buffers; writing covers untouched neighbours, refused texts and a writer
 * killed halfway. The later tests check that whatever the reader keeps between calls never hides a
 * change of the file, also with many files and several threads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testsupport/FileChanges.h"
#include "testsupport/KilledWrite.h"
#include "testsupport/TestFolders.h"
#include "win32/Error.h"
#include "win32/Profile.h"

namespace {

// Each line is a case for the tests below. "[general]" repeats the first section's name in other
// case, so its Name must not win, and "[ Other ]" has blanks both before and inside the brackets.
// Tests that compare the whole file rely on the exact text, the trailing blanks after "Clip One"
// included.
const char* const kFixture =
    "; settings of a test\n"
    "[General]\n"
    "Name = Clip One   \n"
    "Quoted=\"  padded  \"\n"
    "Single='x'\n"
    "Inner=a \"b\" c\n"
    "Empty=\n"
    ";Hidden=1\n"
    "  ; Indented=1\n"
    "Number=42\n"
    "Negative=-1\n"
    "Big=4294967297\n"
    "Wrap=2147483648\n"
    "Junk=abc\n"
    "Lead=12abc\n"
    "Plus=+7\n"
    "[general]\n"
    "Name=a second section of the same name is not read\n"
    "  [ Other ]\n"
    "name=other\n";

class ProfileTest : public ::testing::Test {
 protected:
  // The fixture is written anew for each test, so changes made by one do not reach the next.
  void SetUp() override { mFolder.Write("test.ini", kFixture); }

  std::string Ini() const { return mFolder.File("test.ini"); }

  std::string Read(const char* section, const char* key, const char* fallback = "(default)",
                   DWORD size = 1024) const {
    return ReadFrom(Ini(), section, key, fallback, size);
  }

  static std::string ReadFrom(const std::string& file, const char* section, const char* key,
                              const char* fallback = "(default)", DWORD size = 1024) {
    // Filled with a byte that is neither NUL nor part of any value, so a missing terminator shows.
    // The count n leaves the NUL out, which puts the NUL at buffer[n].
    std::string buffer(size, '\x7F');
    const DWORD n =
        GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
    EXPECT_EQ(buffer[n], '\0');
    return buffer.substr(0, n);
  }

  UINT ReadInt(const char* key, INT fallback) const {
    return GetPrivateProfileIntA("General", key, fallback, Ini().c_str());
  }

  TempFolder mFolder;
};

TEST_F(ProfileTest, ReadsValuesByTheWindowsRules) {
  const struct {
    const char* section;
    const char* key;
    const char* fallback;
    std::string expected;
  } cases[] = {
      {"general", "NAME", "", "Clip One"},             // names ignore case; values are trimmed
      {"GENERAL", "quoted", "", "  padded  "},         // one pair of quotes comes off
      {"General", "Single", "", "x"},
      {"General", "Inner", "", "a \"b\" c"},           // quotes inside stay
      {"General", "Empty", "d", ""},                   // present but empty is not the default
      {"General", "Hidden", "d", "d"},                 // comment lines hold no keys
      {"General", "Indented", "d", "d"},
      {"General", "Missing", "fallback  ", "fallback"},  // the default loses trailing blanks
      {"General", "Missing", nullptr, ""},
      {"Nowhere", "Name", "d", "d"},
      {"Other", "NAME", "", "other"},                  // a header may be indented and padded
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.section, c.key, c.fallback), c.expected) << c.section << "/" << c.key;
}

// Digits are read up to the first other character, and the result keeps its low 32 bits:
// 4294967297 is 2^32 + 1 and gives 1, and -1 gives 0xFFFFFFFF. "12abc" gives 12. "abc" gives 0 and
// not the fallback 5, because the key has a value, while an empty value and a missing key both
// give the fallback.
TEST_F(ProfileTest, ReadsSignedDecimalNumbersWrappedToThirtyTwoBits) {
  const struct {
    const char* key;
    INT fallback;
    UINT expected;
  } cases[] = {
      {"Number", 0, 42},           {"Negative", 0, 0xFFFFFFFFu}, {"Big", 0, 1u},
      {"Wrap", 0, 0x80000000u},    {"Junk", 5, 0u},              {"Lead", 0, 12u},
      {"Plus", 0, 7u},             {"Empty", 7, 7u},             {"Missing", -5, 0xFFFFFFFBu},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadInt(c.key, c.fallback), c.expected) << c.key;
}

TEST_F(ProfileTest, CutsReadsToTheBufferWithoutSplittingCharacters) {
  ASSERT_TRUE(WritePrivateProfileStringA("Long", "Text", std::string(1500, 'a').c_str(), Ini().c_str()));
  // A buffer of 1023 bytes holds 1022 characters and the NUL, so the 1500 written are cut to 1022.
  EXPECT_EQ(Read("Long", "Text", "", 1023), std::string(1022, 'a'));
  ASSERT_TRUE(WritePrivateProfileStringA("Long", "Accent", "a\xC3\xA9", Ini().c_str()));
  EXPECT_EQ(Read("Long", "Accent", "", 3), "a");  // two bytes of room would split the é
  // "a" and the two bytes of the accented letter make 3, and the NUL makes 4, so this is the
  // smallest buffer that holds the whole value.
  EXPECT_EQ(Read("Long", "Accent", "", 4), "a\xC3\xA9");
  // Without a buffer nothing can be copied, so the count is 0 whatever size is claimed.
  EXPECT_EQ(GetPrivateProfileStringA("Long", "Text", "", nullptr, 10, Ini().c_str()), 0u);
}

// The count is what a caller reading the buffer as a text finds: it stops at a NUL in the file.
TEST_F(ProfileTest, ANulInTheFileEndsTheValue) {
  // The explicit length of 14 keeps the NUL and the "cd" behind it in the file; built from the
  // bare literal, the string would end at "ab".
  mFolder.Write("test.ini", std::string("[S]\nNul=ab\0cd\n", 14));
  EXPECT_EQ(Read("S", "Nul"), "ab");
}

TEST_F(ProfileTest, AMissingFileReadsAsTheDefaults) {
  EXPECT_EQ(GetPrivateProfileIntA("General", "Number", 9, mFolder.File("none.ini").c_str()), 9u);
  char buffer[16];
  GetPrivateProfileStringA("General", "Name", "none", buffer, sizeof buffer, mFolder.File("none.ini").c_str());
  EXPECT_STREQ(buffer, "none");
}

TEST_F(ProfileTest, WritesCreateTheFileAndSectionAndKeepEverythingElse) {
  const std::string file = mFolder.File("new.ini");
  ASSERT_TRUE(WritePrivateProfileStringA("Settings", "0", "12", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Settings", "1", "abc", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Other", "Key", "v", file.c_str()));
  // Section names match without regard to case, so this changes the value under "[Settings]" in
  // place and adds no second section.
  ASSERT_TRUE(WritePrivateProfileStringA("SETTINGS", "0", "13", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Settings", "Has Data", "1", file.c_str()));
  // "Has Data" was written after "[Other]" existed, yet it belongs at the end of its own section,
  // before the blank line that parts the two.
  EXPECT_EQ(mFolder.Read("new.ini"),
            "[Settings]\n0=13\n1=abc\nHas Data=1\n\n[Other]\nKey=v\n");

  ASSERT_TRUE(WritePrivateProfileStringA("general", "number", "43", Ini().c_str()));
  std::string expected = kFixture;
  expected.replace(expected.find("Number=42"), 9, "Number=43");  // the file's spelling stays
  EXPECT_EQ(mFolder.Read("test.ini"), expected);
}

TEST_F(ProfileTest, ValuesReadBackExactlyAsWritten) {
  // The reader trims blanks and takes off one pair of quotes, so the writer must protect values
  // that have these at their ends: "  lead" written bare would come back as "lead". The lone quote
  // and the empty text are the edge cases.
  for (const std::string value : {"  lead", "trail\t", "\"quoted\"", "'single'", "\"", "", "a=b;c"}) {
    ASSERT_TRUE(WritePrivateProfileStringA("Round", "Value", value.c_str(), Ini().c_str()));
    EXPECT_EQ(Read("Round", "Value"), value);
  }
}

// A line break in any part would start a line of its own, "]" would end a section header early,
// and "=" would move the split between key and value. A key that begins with ";" would read back
// as a comment, and one that begins with "[" as a header. An empty or null section has no header
// to stand under.
TEST_F(ProfileTest, RefusesTextThatWouldReadBackAsOtherKeys) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"General", "Name", "x\nInjected=1"}, {"General", "Name", "x\r[Other]"},
      {"General\n[Evil]", "Name", "x"},     {"Gen]eral", "Name", "x"},
      {"General", "Na\nme", "x"},           {"General", "a=b", "x"},
      {"General", ";Name", "x"},            {"General", "[Name", "x"},
      {"", "Name", "x"},                    {nullptr, "Name", "x"},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, Ini().c_str())) << c.key;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  // Compares the whole file, so a refused call may not even have reformatted it.
  EXPECT_EQ(mFolder.Read("test.ini"), kFixture);
}

TEST_F(ProfileTest, ANullValueDeletesTheKeyAndANullKeyTheSection) {
  // With a null value just that one key goes; with a null key, two lines further on, the whole
  // section goes while "[ Other ]" stays readable.
  ASSERT_TRUE(WritePrivateProfileStringA("General", "name", nullptr, Ini().c_str()));
  EXPECT_EQ(Read("General", "Name"), "(default)");
  EXPECT_EQ(Read("General", "Number"), "42");
  ASSERT_TRUE(WritePrivateProfileStringA("general", nullptr, nullptr, Ini().c_str()));
  EXPECT_EQ(Read("General", "Number"), "(default)");
  EXPECT_EQ(Read("Other", "name"), "other");
}

// Counts the rewrites that reached their end.
std::atomic<int> sCompletedRewrites{0};

void CountCompletedRewrite(std::size_t written, std::size_t total) {
  // The hook may be called several times during one rewrite; written equals total only at its end,
  // so this counts files finished and not pieces written.
  if (written == total) ++sCompletedRewrites;
}

TEST_F(ProfileTest, ManyKeysAreWrittenInOneRewrite) {
  // The counter is shared by the whole program, so it starts from zero here.
  sCompletedRewrites = 0;
  SetAtomicWriteHook(CountCompletedRewrite);
  // The result is kept and checked later, so that the hook is always taken off first. An ASSERT at
  // this point could leave the test with the hook still set for those that follow.
  const bool written = WritePrivateProfileKeys(
      "general",
      {{"number", "43"}, {"New", "1"}, {"Quoted", " padded "}, {"Second", "2"}, {"new", "3"}},
      Ini().c_str());
  SetAtomicWriteHook(nullptr);
  EXPECT_TRUE(written);
  EXPECT_EQ(sCompletedRewrites, 1);
  std::string expected = kFixture;
  expected.replace(expected.find("Number=42"), 9, "Number=43");  // the file's spelling stays
  // A value with blanks at its ends is stored in quotes, which is why the new text has them
  // although the batch gave none.
  expected.replace(expected.find("Quoted=\"  padded  \""), 19, "Quoted=\" padded \"");
  // The search minds case and so finds the second, lower-case header; the text before it is the
  // end of the first section. "New" and "new" are one key: the first spelling and place stay, and
  // the later value 3 wins.
  expected.insert(expected.find("[general]"),
                  "New=3\nSecond=2\n");  // after the section's last line
  EXPECT_EQ(mFolder.Read("test.ini"), expected);

  // A batch for a missing file makes the file and the section, without a blank line in front of
  // the first header.
  ASSERT_TRUE(WritePrivateProfileKeys("Settings", {{"0", "1"}, {"Has Data", "1"}},
                                      mFolder.File("new.ini").c_str()));
  EXPECT_EQ(mFolder.Read("new.ini"), "[Settings]\n0=1\nHas Data=1\n");
}

TEST_F(ProfileTest, ABatchWithAKeyThatWouldReadBackAsOthersWritesNothing) {
  // The bad entry comes first in one batch and last in the others. The last two prove that all
  // entries are checked before any is written, since the good key "1" comes before the bad one.
  for (const ProfileEntries& batch : {ProfileEntries{{"0", "a\nInjected=1"}, {"1", "b"}},
                                      ProfileEntries{{"1", "b"}, {"0", "a\rInjected=1"}},
                                      ProfileEntries{{"1", "b"}, {"a=b", "c"}}}) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileKeys("General", batch, Ini().c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(mFolder.Read("test.ini"), kFixture) << "the file is left as it was";
  }

  // A bad section name refuses the batch even though its key is fine.
  EXPECT_FALSE(WritePrivateProfileKeys("Bad]", {{"1", "b"}}, Ini().c_str()));
  EXPECT_FALSE(WritePrivateProfileKeys("Empty", {{"\n", "b"}}, Ini().c_str()));
  EXPECT_EQ(Read("Empty", "1"), "(default)");
  // The section is new and its only key is refused, so writing the header before checking the keys
  // would leave it behind.
  EXPECT_EQ(mFolder.Read("test.ini").find("[Empty]"), std::string::npos)
      << "no section without keys";
}

// The writer refuses "\r" in a text, so the reader ends a line there: what it reads can be written.
TEST_F(ProfileTest, ALoneCarriageReturnEndsALine) {
  // Mixes a lone "\r", "\r\n" and a final "\r". The pair must count as one line end, and none of
  // the values may keep the "\r".
  mFolder.Write("test.ini", "[S]\rCr=a\rNext=b\r\nCrLf=c\r\nLast=d\r");
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"Cr", "a"}, {"Next", "b"}, {"CrLf", "c"}, {"Last", "d"}};
  for (const auto& c : cases) EXPECT_EQ(Read("S", c.key), c.value) << c.key;
  for (const auto& c : cases)
    EXPECT_TRUE(WritePrivateProfileStringA("S", c.key, Read("S", c.key).c_str(), Ini().c_str()));
  // Writing back the values just read changes nothing but the line ends, which all come out as
  // "\n".
  EXPECT_EQ(mFolder.Read("test.ini"), "[S]\nCr=a\nNext=b\nCrLf=c\nLast=d\n");
}

TEST(Profile, AFileNameWithoutFolderLivesInTheDataFolder) {
  const TestEnvironment environment;
  ASSERT_TRUE(WritePrivateProfileStringA("Link", "Download DX", "x", "settings.ini"));
  struct stat info {};
  ASSERT_EQ(stat(environment.DataFolder().c_str(), &info), 0);
  // The folder was made by the write itself and must be open to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  char buffer[8];
  // Reading by the full path shows where the bare name "settings.ini" was put.
  GetPrivateProfileStringA("Link", "Download DX", "", buffer, sizeof buffer,
                           (environment.DataFolder() + "settings.ini").c_str());
  EXPECT_STREQ(buffer, "x");
}

TEST_F(ProfileTest, AWriteKilledHalfwayLeavesTheOldFile) {
  const std::string big(100000, 'v');
  // The child process dies inside the write. The old text must still be there whole, and the same
  // write must then succeed, so nothing the dead writer left behind may block it.
  EXPECT_TRUE(KilledDuringWrite([&] { WritePrivateProfileStringA("General", "Big", big.c_str(), Ini().c_str()); }));
  EXPECT_EQ(mFolder.Read("test.ini"), kFixture);
  ASSERT_TRUE(WritePrivateProfileStringA("General", "Big", big.c_str(), Ini().c_str()));
  // The buffer leaves room for all 100000 characters, so this compares the entire value and not a
  // cut one.
  EXPECT_EQ(Read("General", "Big", "", 200000), big);
}


TEST_F(ProfileTest, AReadSeesEveryChangeOfTheFileSinceTheLastRead) {
  std::string changed = kFixture;
  // Keeping the size equal means that a reader which looks at the size alone would miss the
  // change.
  changed.replace(changed.find("Clip One"), 8, "Clip Two");  // the same size
  const auto rewrite = [&] { mFolder.Write("test.ini", changed); };
  const auto write = [&] {
    return WritePrivateProfileStringA("General", "Name", "Clip Two", Ini().c_str());
  };
  const struct {
    const char* change;
    std::function<void()> apply;
    const char* expected;
  } cases[] = {
      {"rewritten in place", rewrite, "Clip Two"},
      {"rewritten in place, its modification time set back",
       [&] {
         struct stat before {};
         ASSERT_EQ(stat(Ini().c_str(), &before), 0);
         rewrite();
         // Sets only the modification time back, as UTIME_OMIT leaves the access time alone. Size
         // and modification time then both match the old file, but the system's change time still
         // moves and cannot be set back.
         const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, Ini().c_str(), times, 0), 0);
       },
       "Clip Two"},
      {"replaced by a file renamed over it",
       [&] {
         // The renamed file is a different one under the same name, so the file's identity changes
         // along with its content.
         mFolder.Write("saved.ini", changed);
         ASSERT_EQ(std::rename(mFolder.File("saved.ini").c_str(), Ini().c_str()), 0);
       },
       "Clip Two"},
      {"written by another process", [&] { InChildProcess(write); }, "Clip Two"},
      {"written through the ini calls", [&] { ASSERT_TRUE(write()); }, "Clip Two"},
      {"deleted", [&] { ASSERT_EQ(std::remove(Ini().c_str()), 0); }, "(default)"},
  };
  // Right after a change, and once the file clock has moved on.
  for (const bool settled : {false, true}) {
    // Runs twice because file times advance in steps. Right after the fixture is written, a
    // further change may get the very same time, so the unsettled round tests the case in which
    // times cannot tell the two apart.
    for (const auto& c : cases) {
      mFolder.Write("test.ini", kFixture);
      if (settled) WaitForFileClock(Ini());
      // This read also gives the reader the old content to remember, without which the check after
      // the change would prove little.
      ASSERT_EQ(Read("General", "Name"), "Clip One") << c.change;
      c.apply();
      EXPECT_EQ(Read("General", "Name"), c.expected) << c.change << (settled ? ", settled" : "");
    }
  }
}

TEST_F(ProfileTest, ALinkReadsAndWritesItsTarget) {
  const std::string link = mFolder.File("link.ini");
  ASSERT_EQ(symlink(Ini().c_str(), link.c_str()), 0);
  EXPECT_EQ(ReadFrom(link, "General", "Name"), "Clip One");
  // The change is made under the target's own name and must be seen under the link's name too.
  ASSERT_TRUE(WritePrivateProfileStringA("General", "Name", "Clip Two", Ini().c_str()));
  EXPECT_EQ(ReadFrom(link, "General", "Name"), "Clip Two");
  // Must go through the link into the target. Replacing the link by a regular file would leave the
  // old value in "test.ini", which the next line would show.
  ASSERT_TRUE(WritePrivateProfileStringA("General", "Name", "Clip Three", link.c_str()));
  EXPECT_EQ(Read("General", "Name"), "Clip Three");

  mFolder.Write("other.ini", "[General]\nName=Other\n");
  // The link keeps its name but leads to another file, so what was read earlier under that name no
  // longer holds.
  ASSERT_EQ(std::remove(link.c_str()), 0);
  ASSERT_EQ(symlink(mFolder.File("other.ini").c_str(), link.c_str()), 0);
  EXPECT_EQ(ReadFrom(link, "General", "Name"), "Other") << "the link leads elsewhere now";
}

// More files than the reads keep parsed: each still reads as it is now, the first ones included.
TEST_F(ProfileTest, FilesBeyondTheKeptOnesReadAsTheyAre) {
  constexpr int kFiles = 40;
  const auto name = [](int i) { return "many" + std::to_string(i) + ".ini"; };
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kFiles; ++i) {
      // File 7 holds "7-0" in the first round and "7-1" in the second: the same length, so a stale
      // copy is not given away by its size.
      const std::string value = std::to_string(i) + "-" + std::to_string(round);
      mFolder.Write(name(i), "[Many]\nValue=" + value + "\n");
      EXPECT_EQ(ReadFrom(mFolder.File(name(i)), "Many", "Value"), value);
    }
  }
  EXPECT_EQ(Read("General", "Name"), "Clip One");
}

// Each thread writes a file of its own and reads new files, which adds snapshots while the others
// read theirs.
TEST_F(ProfileTest, ThreadsReadAndWriteTogether) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The number t is captured by value, as the loop goes on changing it while the thread runs.
    threads.emplace_back([this, t] {
      const std::string own = mFolder.File("thread" + std::to_string(t) + ".ini");
      for (int i = 0; i < 100; ++i) {
        const std::string value = std::to_string(i);
        const std::string fresh = "thread" + std::to_string(t) + "-" + value + ".ini";
        mFolder.Write(fresh, "[Threads]\nValue=" + value + "\n");
        EXPECT_EQ(ReadFrom(mFolder.File(fresh), "Threads", "Value"), value);
        // Writes on every tenth turn, so ten times per thread, and reads its own file at once to
        // see its own change while others fill the kept files.
        if (i % 10 == 0) {
          EXPECT_TRUE(WritePrivateProfileStringA("Threads", "Value", value.c_str(), own.c_str()));
          EXPECT_EQ(ReadFrom(own, "Threads", "Value"), value);
        }
        EXPECT_EQ(Read("General", "Name"), "Clip One");
      }
    });
  }
  // Joined before the test ends, because the threads use the fixture and its folder.
  for (std::thread& thread : threads) thread.join();
}

}  // namespace
