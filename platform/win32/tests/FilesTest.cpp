#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testsupport/TestFolders.h"
#include "win32/Error.h"
#include "win32/Files.h"
#include "win32/Folders.h"

namespace {

TEST(Files, AttributesTellFilesFoldersAndLinksApart) {
  const TempFolder folder;
  folder.Write("file", "x");
  mkdir(folder.File("dir").c_str(), 0700);
  symlink(folder.File("dir").c_str(), folder.File("dirlink").c_str());
  symlink(folder.File("missing").c_str(), folder.File("dangling").c_str());
  const struct {
    std::string path;
    DWORD attributes;
    DWORD error;
  } cases[] = {
      {folder.File("file"), FILE_ATTRIBUTE_NORMAL, 0},
      {folder.File("dir"), FILE_ATTRIBUTE_DIRECTORY, 0},
      {folder.File("dirlink"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0},
      {folder.File("dangling"), FILE_ATTRIBUTE_REPARSE_POINT, 0},
      {folder.File("missing"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {folder.File("missing/child"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {folder.File("file/child"), INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
      {"", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(c.path.c_str()), c.attributes) << c.path;
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
  }
}

TEST(Files, DeletesFilesButNotFolders) {
  const TempFolder folder;
  folder.Write("file", "x");
  mkdir(folder.File("dir").c_str(), 0700);
  EXPECT_TRUE(DeleteFileA(folder.File("file").c_str()));
  EXPECT_FALSE(folder.Exists("file"));
  EXPECT_FALSE(DeleteFileA(folder.File("file").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileA(folder.File("dir").c_str()));
  EXPECT_TRUE(folder.Exists("dir"));
}

TEST(Folders, WrittenFilesGoBelowTheUserConfigFolder) {
  const TempFolder config;
  const ScopedEnvironment variable("XDG_CONFIG_HOME", config.Path().c_str());
  EXPECT_EQ(GetMakerFolder(), config.Path() + "Zelkin/");
  EXPECT_FALSE(config.Exists("Zelkin")) << "asking for the maker's folder creates nothing";
  EXPECT_EQ(GetDataFolder(), config.Path() + "Zelkin/Lustrex/");
  struct stat info {};
  ASSERT_EQ(stat(GetDataFolder().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(Folders, ARelativeOrMissingConfigFolderMeansHomeConfig) {
  const TempFolder home;
  const ScopedEnvironment homeVariable("HOME", home.Path().c_str());
  for (const char* config : {"relative/config", "", static_cast<const char*>(nullptr)}) {
    const ScopedEnvironment variable("XDG_CONFIG_HOME", config);
    EXPECT_EQ(GetDataFolder(), home.Path() + ".config/Zelkin/Lustrex/") << (config ? config : "unset");
  }
}

TEST(Folders, TheApplicationFolderIsTheExecutablesUnlessOverridden) {
  const ScopedEnvironment unset("LX_APP_DIR", nullptr);
  char executable[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
  const std::string path = executable;
  EXPECT_EQ(GetApplicationFolder(), path.substr(0, path.rfind('/') + 1));
  const ScopedEnvironment overridden("LX_APP_DIR", "/opt/lustrex");
  EXPECT_EQ(GetApplicationFolder(), "/opt/lustrex/");
}

TEST(Folders, AnUncreatableDataFolderIsReportedEmpty) {
  const TempFolder config;
  config.Write("Zelkin", "a file where the folder should be");
  const ScopedEnvironment variable("XDG_CONFIG_HOME", config.Path().c_str());
  EXPECT_EQ(GetDataFolder(), "");
}

}  // namespace
