/*
 * Stores whole objects in binary files and reads them back, and checks that a load gives up on a
 * file that is missing, cut short or too large, and on a stored text length that the data cannot
 * fill. Sample() supplies the values, and temporary folders keep the files of the tests apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "PersistSamples.h"
#include "TLoadMeasuring.h"
#include "enginebase/CPersistStorage.h"
#include "testsupport/TestFolders.h"
#include "uikit/UPersistUtils.h"

namespace {

CAllValues Sample() {
  CAllValues values;
  values.mLong = -7;
  values.mDouble = 1.0 / 3.0;
  values.mText = "/videos/clip.avi";
  return values;
}

TEST(UPersistUtils, AnObjectIsTheWholeFileInTheBinaryForm) {
  const TempFolder folder;
  const CAllValues values = Sample();
  ASSERT_TRUE(UPersistUtils::Save(folder.File("panel.dat").c_str(), values));
  // A second save, into memory, gives the length of the bare record to compare the file with.
  CPersistStorage stream;
  values.Save(stream);
  ULONG size = 0;
  stream.GetData(size);
  EXPECT_EQ(folder.Read("panel.dat").size(), size) << "nothing before or after the record";

  CAllValues loaded;
  ASSERT_TRUE(UPersistUtils::Load(folder.File("panel.dat").c_str(), loaded));
  EXPECT_EQ(loaded.mLong, -7);
  EXPECT_EQ(loaded.mDouble, 1.0 / 3.0) << "the binary form keeps every bit";
  EXPECT_STREQ(loaded.mText, "/videos/clip.avi");
}

TEST(UPersistUtils, FilesThatCannotBeReadWholeAreReported) {
  const TempFolder folder;
  CAllValues loaded = Sample();
  EXPECT_FALSE(UPersistUtils::Load(folder.File("missing.dat").c_str(), loaded));
  EXPECT_EQ(loaded.mLong, -7) << "untouched";

  ASSERT_TRUE(UPersistUtils::Save(folder.File("panel.dat").c_str(), Sample()));
  const std::string whole = folder.Read("panel.dat");
  // Three bytes missing from the end leave the start of the record intact, so the load meets the
  // damage at the very end.
  folder.Write("cut.dat", whole.substr(0, whole.size() - 3));
  EXPECT_FALSE(UPersistUtils::Load(folder.File("cut.dat").c_str(), loaded));

  EXPECT_FALSE(UPersistUtils::Save(folder.File("no/such/folder.dat").c_str(), Sample()));
  EXPECT_FALSE(UPersistUtils::Save(nullptr, Sample()));
}

// A sparse file: the size is refused before a byte of it is read.
TEST(UPersistUtils, AFileLargerThanAHandleIsRefusedUnread) {
  const TempFolder folder;
  const std::string path = folder.File("huge.dat");
  folder.Write("huge.dat", "");
  // truncate extends the empty file to 4,294,967,168 bytes without writing them. That size does
  // not fit a signed 32-bit number, so off_t has to be wider.
  ASSERT_EQ(truncate(path.c_str(), off_t{0xFFFFFF80}), 0);
  CAllValues loaded = Sample();
  EXPECT_FALSE(UPersistUtils::Load(path.c_str(), loaded));
  EXPECT_EQ(loaded.mLong, -7) << "untouched";
}

TEST(UPersistUtils, AStoredTextLengthIsCappedByTheStream) {
  TLoadMeasuring<CPersistStorage> stream;
  stream.Save(ULONG(0xFFFFFFFF));  // a crafted length, then three bytes
  stream.Save(static_cast<unsigned char>('a'));
  stream.Save(static_cast<unsigned char>('b'));
  stream.Save(static_cast<unsigned char>('c'));
  CString text = "before";
  UPersistUtils::Load(stream, text);
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(stream.HasFailed());
  // Four bytes of length and three characters make 7, all that the stream holds.
  EXPECT_LE(stream.largest, 7u) << "no buffer beyond the stream's bytes";

  CPersistStorage good;
  good.Save("Zelkin");
  good.Save("");
  // The second text starts as "x", so reading an empty one has to overwrite it.
  CString first, second = "x";
  UPersistUtils::Load(good, first);
  UPersistUtils::Load(good, second);
  EXPECT_STREQ(first, "Zelkin");
  EXPECT_STREQ(second, "");
  EXPECT_FALSE(good.HasFailed());
}

}  // namespace
