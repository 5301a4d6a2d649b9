/*
 * These tests check how persistent objects are written as numbered keys into a section of an ini
 * file, or into the registry when no file is given. The keys carry no names, so a load has to ask
 * for the same types in the same order as the save. The fixture saves and loads through separate
 * storages, which makes a load depend on what really reached the file. Beyond round trips, the
 * tests cover damaged or hand-edited files, saves that fail or are killed, and values the format
 * cannot hold.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PersistSamples.h"
#include "TLoadMeasuring.h"
#include "enginebase/CPersistList.h"
#include "enginebase/StApplicationId.h"
#include "testsupport/KilledWrite.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistry.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistStorage.h"

namespace {

class CRegistryPersistStorageTest : public ::testing::Test {
 protected:
  std::string File() const { return mEnvironment.Config().File("saved.lxb"); }
  std::string Content() const { return mEnvironment.Config().Read("saved.lxb"); }
  void Write(const std::string& content) const {
    mEnvironment.Config().Write("saved.lxb", content);
  }

  bool SaveToFile(const CPersistObject& object) const {
    CRegistryPersistStorage storage("Settings", File().c_str());
    UPersistStorage::Save(object, storage);
    // Commit tells whether the file was stored. A storage that is destroyed without it still
    // writes its values, but then nobody learns of a failure.
    return storage.Commit();
  }

  void LoadFromFile(CPersistObject& object) const {
    CRegistryPersistStorage storage("Settings", File().c_str());
    UPersistStorage::Load(object, storage);
  }

  // Saves the edge values, checks the keys in the file and reads them back.
  void ExpectEdgeValuesRoundTrip() const;

  // Three values come before an object's own, so its first field is at key 3.
  static std::string Header(const CPersistObject& object) {
    return "0=" + std::to_string(object.GetSerial()) +
           "\n1=" + std::to_string(object.GetObjectId()) + "\n2=2000\n";
  }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(CRegistryPersistStorageTest, ARecordTakesOneNumberedKeyPerValueAndTwoPerText) {
  const CSamplePair pair(7, "abc");
  ASSERT_TRUE(SaveToFile(pair));
  // The number 7 takes key 3. The text takes two: its length 3 at key 4 and its characters at key
  // 5.
  EXPECT_EQ(Content(), "[Settings]\n" + Header(pair) + "3=7\n4=3\n5=abc\nHas Data=1\n");
}

// Values at the limits of their types, where a wrong sign or width in the conversion would show.
// The text mixes quotes, spaces and a two-byte UTF-8 character.
CAllValues EdgeValues() {
  CAllValues values;
  values.mLong = -2;
  values.mUnsignedLong = 0x80000000u;
  values.mShort = -5;
  values.mUnsignedShort = 65535;
  values.mChar = '\xFF';
  values.mUnsignedChar = 255;
  values.mBool = true;
  values.mFloat = 1.5f;
  values.mDouble = 29.97002997;
  values.mText = "Zelkin \"Lustrex\" \xC3\xA9";
  return values;
}

void ExpectEdgeValues(const CAllValues& loaded) {
  EXPECT_EQ(loaded.mLong, -2);
  EXPECT_EQ(loaded.mUnsignedLong, 0x80000000u);
  EXPECT_EQ(loaded.mShort, -5);
  EXPECT_EQ(loaded.mUnsignedShort, 65535);
  EXPECT_EQ(loaded.mChar, '\xFF');
  EXPECT_EQ(loaded.mUnsignedChar, 255);
  EXPECT_TRUE(loaded.mBool);
  EXPECT_FLOAT_EQ(loaded.mFloat, 1.5f);
  EXPECT_EQ(loaded.mDouble, 29.97002997);
  EXPECT_STREQ(loaded.mText, "Zelkin \"Lustrex\" \xC3\xA9");
}

// Unsigned long is written through its signed form, so 0x80000000 appears as -2147483648, while
// the unsigned short stays 65535. The char 0xFF is signed and becomes -1. The text length counts
// bytes, not characters: 17 for the ASCII part and 2 for the last letter make 19.
const char* const kEdgeValueKeys =
    "3=-2\n4=-2147483648\n5=-5\n6=65535\n7=-1\n8=255\n9=1\n10=1.5\n11=29.97002997\n12=19\n"
    "13=Zelkin \"Lustrex\" \xC3\xA9\nHas Data=1\n";

// The file's exact text is compared before it is read back, because a save and a load that were
// wrong in the same way would still agree with each other.
void CRegistryPersistStorageTest::ExpectEdgeValuesRoundTrip() const {
  const CAllValues values = EdgeValues();
  ASSERT_TRUE(SaveToFile(values));
  EXPECT_EQ(Content(), "[Settings]\n" + Header(values) + kEdgeValueKeys);
  CAllValues loaded;
  LoadFromFile(loaded);
  ExpectEdgeValues(loaded);
}

TEST_F(CRegistryPersistStorageTest, EveryTypeIsWrittenAsDecimalTextAndReadBack) { ExpectEdgeValuesRoundTrip(); }

TEST_F(CRegistryPersistStorageTest, DoublesReadBackAsTheSameNumber) {
  // Aspect ratios above all: one that reads back as another number makes another picture.
  for (const double value : {4.0 / 3.0, 16.0 / 9.0, 0.1, 1e-7, 123456789.125, -2.5e30, 0.0}) {
    SCOPED_TRACE(value);
    CAllValues values = EdgeValues();
    values.mDouble = value;
    // Dividing by 7 gives the float digits that do not end, so it needs its full precision in the
    // file as well. The comparisons below are exact on purpose.
    values.mFloat = static_cast<float>(value / 7);
    ASSERT_TRUE(SaveToFile(values));
    CAllValues loaded;
    LoadFromFile(loaded);
    EXPECT_EQ(loaded.mDouble, value);
    EXPECT_EQ(loaded.mFloat, static_cast<float>(value / 7));
  }
  // Files written with six decimals still read.
  const CAllValues values = EdgeValues();
  ASSERT_TRUE(SaveToFile(values));
  std::string content = Content();
  // 14 is the length of "11=29.97002997", so the whole entry is replaced and the line break after
  // it stays.
  content.replace(content.find("11=29.97002997"), 14, "11=1.333333");
  Write(content);
  CAllValues loaded;
  LoadFromFile(loaded);
  EXPECT_EQ(loaded.mDouble, 1.333333);
}

// LC_NUMERIC of a German locale, whose decimal point is ',', for the object's lifetime. The
// locale is compiled into a temporary folder once.
class ScopedCommaLocale {
 public:
  // LOCPATH must be set before setlocale looks for the locale; the member initializer takes care
  // of that order.
  ScopedCommaLocale() : mLocales("LOCPATH", Folder().Path().c_str()) {
    // The static makes localedef run once per process. Its result is ignored because a failed
    // build shows up below, when setlocale returns null and Active() is false.
    static const int built = std::system(
        ("localedef -i de_DE -f UTF-8 " + Folder().File("de_DE.UTF-8") + " >/dev/null 2>&1")
            .c_str());
    (void)built;
    mActive = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~ScopedCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  bool Active() const { return mActive; }

 private:
  static const TempFolder& Folder() {
    // Static, so the compiled locale stays on disk for later objects of this class.
    static const TempFolder folder;
    return folder;
  }
  ScopedEnvironment mLocales;
  bool mActive = false;
};

TEST_F(CRegistryPersistStorageTest, NumbersIgnoreTheLocaleOfTheInterface) {
  const ScopedCommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "the test needs the Debian package locales";
  char printed[16];
  // Proves that the comma is really in force; otherwise the round trip below would pass without
  // testing anything.
  std::snprintf(printed, sizeof printed, "%f", 1.5);
  ASSERT_STREQ(printed, "1,500000");
  ExpectEdgeValuesRoundTrip();
}

// The length key and the text key can disagree in an edited file. The shorter of the two decides,
// so length 3 with "abcdef" loads "abc", and length 10 with "abc" loads "abc".
TEST_F(CRegistryPersistStorageTest, TextsAreNeverLongerThanWhatTheFileHolds) {
  const struct {
    std::string lengthKey;
    std::string textKey;
    std::string loaded;
  } cases[] = {
      {"0", "", ""},
      {"3", "abcdef", "abc"},    // a text key edited to be longer
      {"10", "abc", "abc"},      // or shorter
      {"-1", "abc", "abc"},      // 4294967295, which would wrap to an empty buffer
      {"2000000000", "x", "x"},  // which would allocate 2 GB
      {"1500", std::string(1500, 't'), std::string(1022, 't')},  // the ini accessor's limit
  };
  for (const auto& c : cases) {
    Write("[Settings]\n0=1\n1=1\n2=2000\n3=7\n4=" + c.lengthKey + "\n5=" + c.textKey +
          "\nHas Data=1\n");
    CSamplePair pair(1, "before");
    // Records the largest load asked of the storage, to show that the length key does not set the
    // size of the buffer.
    TLoadMeasuring<CRegistryPersistStorage> storage("Settings", File().c_str());
    UPersistStorage::Load(pair, storage);
    EXPECT_EQ(pair.mNumber, 7);
    EXPECT_EQ(std::string(pair.mText), c.loaded) << "length key " << c.lengthKey;
    // 1022 characters and the terminating NUL.
    EXPECT_LE(storage.largest, 1023u) << "length key " << c.lengthKey;
  }
}

TEST_F(CRegistryPersistStorageTest, AnEmptyTextTakesAZeroLengthAndAnEmptyKey) {
  const CSamplePair pair(0, "");
  ASSERT_TRUE(SaveToFile(pair));
  // An empty text still uses both of its keys, so the numbering of the values after it does not
  // shift.
  EXPECT_NE(Content().find("3=0\n4=0\n5=\nHas Data=1\n"), std::string::npos);
  CSamplePair loaded(9, "before");
  LoadFromFile(loaded);
  EXPECT_STREQ(loaded.mText, "");
}

TEST_F(CRegistryPersistStorageTest, LoadingNeverWritesToTheFile) {
  const std::string saved = "[Settings]\n0=1\n1=1\n2=2000\n3=7\n4=3\n5=abc\n";  // no "Has Data"
  Write(saved);
  CSamplePair pair;
  LoadFromFile(pair);
  EXPECT_EQ(pair.mNumber, 7);
  // The load works without "Has Data" and does not add it.
  EXPECT_EQ(Content(), saved);

  { CRegistryPersistStorage unused("Settings", mEnvironment.Config().File("unused.ini").c_str()); }
  // A storage that saved nothing leaves no file behind when it is destroyed.
  EXPECT_FALSE(mEnvironment.Config().Exists("unused.ini"));
}

// Counts the rewrites of files that reached their end.
std::atomic<int> sCompletedRewrites{0};

void CountCompletedRewrite(std::size_t written, std::size_t total) {
  // The hook is told the progress of a write; the two numbers meet when the rewrite is complete.
  if (written == total) ++sCompletedRewrites;
}

TEST_F(CRegistryPersistStorageTest, ASaveIsOneRewriteOfTheFile) {
  CPersistList list(true);
  for (LONG i = 0; i < 50; ++i) list.Add(new CSamplePair(i, "item"));
  // The counter is global, so rewrites from before must not count.
  sCompletedRewrites = 0;
  SetAtomicWriteHook(CountCompletedRewrite);
  const bool saved = SaveToFile(list);
  // The hook is removed before the first check, because a failing ASSERT would leave the test with
  // it still installed.
  SetAtomicWriteHook(nullptr);
  EXPECT_TRUE(saved);
  // Fifty items with several keys each must not cause a rewrite per key.
  EXPECT_EQ(sCompletedRewrites, 1);

  CPersistList loaded(true);
  LoadFromFile(loaded);
  ASSERT_EQ(loaded.GetItemCount(), 50);
  EXPECT_EQ(static_cast<CSamplePair*>(loaded.GetAt(49))->mNumber, 49);
}

TEST_F(CRegistryPersistStorageTest, ASaveKilledHalfwayLeavesTheOldFileWhole) {
  ASSERT_TRUE(SaveToFile(CSamplePair(1, "old")));
  const std::string old = Content();
  const CSamplePair big(2, std::string(1000, 'n').c_str());
  CPersistList list(true);
  // A hundred texts of 1000 characters make the new file far larger than the old one, so a partial
  // write could not be mistaken for the old content.
  for (int i = 0; i < 100; ++i) list.Add(big.Clone());
  // The result matters as much as the content check below: without a kill during the write, an
  // unchanged file would prove nothing.
  EXPECT_TRUE(KilledDuringWrite([&] { SaveToFile(list); }));
  EXPECT_EQ(Content(), old);
}

TEST_F(CRegistryPersistStorageTest, ASaveThatCannotBeStoredWhollyIsReported) {
  // A folder at the file's path makes the write fail. Save itself gives no sign of it; Commit
  // does.
  std::filesystem::create_directories(mEnvironment.Config().File("folder.lxb"));
  CRegistryPersistStorage intoFolder("Settings", mEnvironment.Config().File("folder.lxb").c_str());
  intoFolder.Save(LONG(1));
  EXPECT_FALSE(intoFolder.Commit());

  // A line break would read back as other keys: the save is refused whole.
  ASSERT_TRUE(SaveToFile(CSamplePair(1, "old")));
  const std::string old = Content();
  for (const char* text : {"two\nlines", "two\rlines"}) {
    EXPECT_FALSE(SaveToFile(CSamplePair(7, text))) << text;
    EXPECT_EQ(Content(), old) << "the old file, byte for byte";
  }
}

// A file edited by hand: the text ends at the lone "\r", so the list that was read saves again.
TEST_F(CRegistryPersistStorageTest, AValueWithALoneCarriageReturnSavesBackAsItWasRead) {
  ASSERT_TRUE(SaveToFile(CSamplePair(7, "/clips/one.avi")));
  std::string content = Content();
  // Both texts are 14 bytes long, so the length key still fits and the "\r" alone causes the
  // shorter result.
  content.replace(content.find("/clips/one.avi"), 14, "/clips/a\rb.avi");
  Write(content);
  CSamplePair loaded;
  LoadFromFile(loaded);
  EXPECT_STREQ(loaded.mText, "/clips/a");
  // Saving works because the "\r" was dropped on loading; a text that contained it would be
  // refused.
  EXPECT_TRUE(SaveToFile(loaded));
  CSamplePair reloaded;
  LoadFromFile(reloaded);
  EXPECT_EQ(reloaded.mNumber, 7);
  EXPECT_STREQ(reloaded.mText, "/clips/a");
}

TEST_F(CRegistryPersistStorageTest, ARawLoadOfNoBytesNeedsNoBuffer) {
  ASSERT_TRUE(SaveToFile(CSamplePair(7, "text")));
  CRegistryPersistStorage storage("Settings", File().c_str());
  storage.ResetLoad(true);
  storage.Load(static_cast<unsigned char*>(nullptr), 0);  // key "0", read as a text into no room
  // A load of zero bytes still moves on to the next key.
  EXPECT_EQ(storage.GetKey(), CString("1"));
}

// A handle stores its size at one key and loses its bytes, and raw bytes do not take a key at all.
// That is why the number saved third is found at key 1.
TEST_F(CRegistryPersistStorageTest, HandlesKeepOnlyTheirSizeAndRawBytesNothing) {
  CHandle handle;
  const unsigned char bytes[] = {1, 2, 3};
  handle.Append(bytes, sizeof bytes);
  {
    // Closing this scope writes the file, since Commit is not called.
    CRegistryPersistStorage storage("Settings", File().c_str());
    storage.Save(handle);
    storage.Save(bytes, sizeof bytes);
    storage.Save(LONG(5));
  }
  EXPECT_EQ(Content(), "[Settings]\n0=3\n1=5\nHas Data=1\n");

  CRegistryPersistStorage storage("Settings", File().c_str());
  CHandle loaded;
  // One byte beforehand shows that a failed load empties the handle instead of leaving its old
  // content.
  loaded.Append(bytes, 1);
  storage.Load(loaded);
  EXPECT_EQ(loaded.GetSize(), 0u);
  EXPECT_TRUE(storage.HasFailed()) << "the bytes are not in the file";
  LONG after = 0;
  // The failure does not upset the key count, so the next value still loads.
  storage.Load(after);
  EXPECT_EQ(after, 5);
}

TEST_F(CRegistryPersistStorageTest, LoadsAfterSavesThroughOneStorageReadWhatWasSaved) {
  CRegistryPersistStorage storage("Settings", File().c_str());
  storage.Save(LONG(5));
  storage.Save("text");
  storage.ResetLoad(false);
  // ResetLoad(false) does not go back to the start: the number used key 0 and the text keys 1 and
  // 2, so 3 is next. ResetLoad(true) returns to key 0.
  EXPECT_EQ(storage.GetKey(), CString("3"));
  storage.ResetLoad(true);
  LONG number = 0;
  storage.Load(number);
  char text[8];
  storage.Load(text, sizeof text);
  EXPECT_EQ(number, 5);
  EXPECT_STREQ(text, "text");
  EXPECT_TRUE(storage.HasData());
}

// A null file name selects the registry. The keys have the same numbers as in a file: 3 for the
// number, 4 for the length and 5 for the text.
TEST_F(CRegistryPersistStorageTest, WithoutAFileTheValuesGoToTheRegistry) {
  const CSamplePair pair(7, "abc");
  {
    CRegistryPersistStorage storage("Settings", nullptr);
    UPersistStorage::Save(pair, storage);
  }
  EXPECT_EQ(CRegistry("Settings", "3").GetValue(0), 7u) << "a number is a DWORD";
  EXPECT_STREQ(CRegistry("Settings", "5").GetTextValue(""), "abc");
  CRegistryPersistStorage storage("Settings", nullptr);
  EXPECT_TRUE(storage.HasData());
  CSamplePair loaded;
  UPersistStorage::Load(loaded, storage);
  EXPECT_EQ(loaded.mNumber, 7);
  EXPECT_STREQ(loaded.mText, "abc");
}

}  // namespace
