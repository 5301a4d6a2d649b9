/*
 * Checks path splitting and extension replacement on plain strings, then existence checks and
 * deletion against real files in a temporary folder. The string tests need nothing on disk, while
 * the file tests build their own folder contents first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testsupport/TestFolders.h"
#include "winkit/UFileUtils.h"

namespace {

// The extension starts after the last dot of the last path part, so the dot in "/a.b/c" doesn't
// count, and ".hidden" is all extension with an empty bare name. A path without a slash comes back
// whole as its own folder.
TEST(UFileUtils, SplitsPathNames) {
  const struct {
    const char* path;
    const char* extension;
    const char* name;
    const char* bareName;
    const char* folder;
  } cases[] = {
      {"/a/b.avi", "avi", "b.avi", "b", "/a"},
      {"/a.b/c", "", "c", "c", "/a.b"},
      {"/a/b", "", "b", "b", "/a"},
      {"/a/b.c.avi", "avi", "b.c.avi", "b.c", "/a"},
      {"b.avi", "avi", "b.avi", "b", "b.avi"},
      {"/a/b.", "", "b.", "b", "/a"},
      {"/a/.hidden", "hidden", ".hidden", "", "/a"},
      {"", "", "", "", ""},
      {nullptr, "", "", "", ""},
  };
  for (const auto& c : cases) {
    // A std::string can't be built from a null pointer, so the null case gets a label of its own.
    const std::string label = c.path ? c.path : "null";
    EXPECT_STREQ(UFileUtils::GetFileExtension(c.path), c.extension) << label;
    EXPECT_STREQ(UFileUtils::GetFileNameOnly(c.path), c.name) << label;
    EXPECT_STREQ(UFileUtils::GetFileNameWithoutExtension(c.path), c.bareName) << label;
    EXPECT_STREQ(UFileUtils::GetPathOnly(c.path), c.folder) << label;
  }
}

TEST(UFileUtils, ReplacesExtensions) {
  // The new extension may come with or without its dot, and an empty or null one removes the old
  // dot too. An empty path stays empty instead of becoming ".mpg".
  const struct {
    const char* path;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"/a/b.avi", "mpg", "/a/b.mpg"}, {"/a/b.avi", ".mpg", "/a/b.mpg"}, {"/a/b.avi", "", "/a/b"},
      {"/a/b.avi", nullptr, "/a/b"},   {"/a.b/c", "avi", "/a.b/c.avi"}, {"/a/b.c.avi", "wmv", "/a/b.c.wmv"},
      {"", "mpg", ""},                 {nullptr, "mpg", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(UFileUtils::ReplaceExtension(c.path, c.ext), c.expected) << c.path;
}

TEST(UFileUtils, ResultsTooLongForTheRingAreEmptyNotCut) {
  const std::string path = "/videos/" + std::string(2000, 'n') + ".avi";
  // The name is 2004 characters long and gives an empty string, yet the three-letter extension of
  // the same path is still returned.
  EXPECT_STREQ(UFileUtils::GetFileNameOnly(path.c_str()), "");
  EXPECT_STREQ(UFileUtils::GetFileExtension(path.c_str()), "avi");
}

TEST(UFileUtils, FilesExistUnlessTheyOrTheirFoldersAreMissing) {
  const TempFolder folder;
  folder.Write("file.avi", "x");
  mkdir(folder.File("dir").c_str(), 0700);
  const struct {
    // Held as a string so the table owns each built path until the loop has used it.
    std::string path;
    bool exists;
  } cases[] = {
      {folder.File("file.avi"), true},         {folder.File("dir"), true},
      {folder.File("missing.avi"), false},     {folder.File("missing/file.avi"), false},
      {folder.File("file.avi/child"), false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UFileUtils::FileExist(c.path.c_str()), c.exists) << c.path;
  EXPECT_FALSE(UFileUtils::FileExist(nullptr));
}

// Without search permission on the folder the lookup is refused, which doesn't prove that the file
// is missing, so the answer is true.
TEST(UFileUtils, AFileThatCannotBeExaminedCountsAsExisting) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const TempFolder folder;
  mkdir(folder.File("closed").c_str(), 0700);
  folder.Write("closed/file.avi", "x");
  chmod(folder.File("closed").c_str(), 0);
  EXPECT_TRUE(UFileUtils::FileExist(folder.File("closed/file.avi").c_str()));
  // Gives the owner access again, since a closed folder's contents can't be removed.
  chmod(folder.File("closed").c_str(), 0700);
}

TEST(UFileUtils, DeletesFiles) {
  const TempFolder folder;
  folder.Write("old.avi", "x");
  UFileUtils::DeleteFileA(folder.File("old.avi").c_str());
  EXPECT_FALSE(folder.Exists("old.avi"));
  UFileUtils::DeleteFileA(folder.File("old.avi").c_str());  // a second time is harmless
  UFileUtils::DeleteFileA(nullptr);
}

}  // namespace
