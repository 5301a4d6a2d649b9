/*
 * Checks the folder helpers against real folders: the application's own folder, the creation of
 * missing folders and the test for existence. Temporary folders hold what the tests make.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testsupport/TestFolders.h"
#include "uikit/UDirectoryUtils.h"

namespace {

TEST(UDirectoryUtils, TheApplicationFolderAndItsSubfoldersEndWithASlash) {
  // The variable names the folder without a final slash, so the one expected below is added.
  const ScopedEnvironment application("LX_APP_DIR", "/opt/lustrex");
  EXPECT_STREQ(UDirectoryUtils::GetAppDirectory(), "/opt/lustrex/");
  EXPECT_STREQ(UDirectoryUtils::GetAppSubDirectory("WM Profiles"), "/opt/lustrex/WM Profiles/");
}

TEST(UDirectoryUtils, EstablishingAPathCreatesEveryMissingFolder) {
  const TempFolder folder;
  // The last part of the path counts as a file name: a and b are created, file.txt is not.
  EXPECT_TRUE(UDirectoryUtils::EstablishPath(folder.File("a/b/file.txt").c_str()));
  EXPECT_TRUE(UDirectoryUtils::Exist(folder.File("a/b").c_str()));
  EXPECT_FALSE(folder.Exists("a/b/file.txt"));
  EXPECT_TRUE(UDirectoryUtils::EstablishPath(folder.File("a/b/other.txt").c_str()));
  EXPECT_TRUE(UDirectoryUtils::EstablishPath("/file.txt")) << "the root exists";
  // Without a slash there is no folder part to establish.
  EXPECT_FALSE(UDirectoryUtils::EstablishPath("file.txt"));

  EXPECT_TRUE(UDirectoryUtils::CreateDirectoryIfNotExist(folder.File("c/d/").c_str()));
  EXPECT_TRUE(UDirectoryUtils::Exist(folder.File("c/d").c_str()));

  folder.Write("plain", "x");
  // A plain file stands where a folder is needed.
  EXPECT_FALSE(UDirectoryUtils::EstablishPath(folder.File("plain/e/file.txt").c_str()));
  EXPECT_FALSE(UDirectoryUtils::CreateDirectoryA(folder.File("f/g").c_str()))
      << "one folder at a time";
}

TEST(UDirectoryUtils, AFolderExistsWhenItCanBeEntered) {
  const TempFolder folder;
  folder.Write("plain", "x");
  EXPECT_TRUE(UDirectoryUtils::Exist(folder.Path().c_str()));
  EXPECT_FALSE(UDirectoryUtils::Exist(folder.File("plain").c_str()));
  EXPECT_FALSE(UDirectoryUtils::Exist(folder.File("missing").c_str()));
  EXPECT_FALSE(UDirectoryUtils::Exist(nullptr));
  char before[4096];
  ASSERT_TRUE(getcwd(before, sizeof before));
  // The result does not matter here, only that the check leaves the current folder alone.
  UDirectoryUtils::Exist(folder.Path().c_str());
  char after[4096];
  ASSERT_TRUE(getcwd(after, sizeof after));
  EXPECT_STREQ(before, after) << "the current folder is shared with other threads";
}

TEST(UDirectoryUtils, AFolderThatCannotBeEnteredDoesNotExist) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const TempFolder folder;
  // Mode 0600 lacks the execute bit, without which a folder cannot be entered.
  mkdir(folder.File("closed").c_str(), 0600);
  EXPECT_FALSE(UDirectoryUtils::Exist(folder.File("closed").c_str()));
}

}  // namespace
