/*
 * Runs the Win32 file calls and the folder lookups against a real POSIX file system. The tests set
 * up files, folders and links in a temporary folder, make the call, and compare its result with
 * what is on disk or with the last error. The last error is shared state that later calls may
 * overwrite, so it is read right after the call that failed. The folder tests steer the lookups
 * through environment variables instead of passing paths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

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
    // Zero stands for a call that succeeds, whose last error is then not looked at.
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
  // A dangling link still has attributes, because the link itself exists. A missing parent gives
  // ERROR_FILE_NOT_FOUND, but a parent that is a plain file gives ERROR_PATH_NOT_FOUND.
  for (const auto& c : cases) {
    // Cleared so that a code left by the previous case cannot satisfy this one.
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
  // The folder is empty, so it is refused for being a folder and not for its contents.
  EXPECT_FALSE(DeleteFileA(folder.File("dir").c_str()));
  EXPECT_TRUE(folder.Exists("dir"));
}

TEST(Files, CreatesOneFolderAtATime) {
  const TempFolder folder;
  EXPECT_TRUE(CreateDirectoryA(folder.File("a").c_str(), nullptr));
  SetLastError(0);
  EXPECT_FALSE(CreateDirectoryA(folder.File("a").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // The parent "b" does not exist, and the failed call must not leave it behind.
  EXPECT_FALSE(CreateDirectoryA(folder.File("b/c").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(folder.Exists("b"));
}

// The names a search yields with their attributes, or the error of the first call.
std::vector<std::pair<std::string, DWORD>> Search(const std::string& pattern, DWORD& error) {
  std::vector<std::pair<std::string, DWORD>> found;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  error = find == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  if (find == INVALID_HANDLE_VALUE) return found;
  // The first call has already filled data with a match, so the entry is stored before the next
  // one is asked for.
  do found.emplace_back(data.cFileName, data.dwFileAttributes);
  while (FindNextFileA(find, &data));
  // Tells the normal end of the list from a failure midway, and is read before FindClose can
  // change the last error.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));
  return found;
}

TEST(Files, SearchesListMatchingNamesInOrderWithTheirAttributes) {
  const TempFolder folder;
  // Written out of order on purpose. The expected order is by byte value, so "CLIP.AVI" comes
  // before "a.avi" ('C' is 0x43, 'a' is 0x61).
  for (const char* name : {"b.avi", "CLIP.AVI", "a.avi", "c.mpg", "noext"}) folder.Write(name, "x");
  mkdir(folder.File("x.avi").c_str(), 0700);
  // The link points back at the folder being searched, and must still show up as a single entry.
  symlink(folder.Path().c_str(), folder.File("loop.avi").c_str());
  DWORD error = 0;
  using Found = std::vector<std::pair<std::string, DWORD>>;
  EXPECT_EQ(Search(folder.File("*.avi"), error),
            (Found{{"CLIP.AVI", FILE_ATTRIBUTE_NORMAL},
                   {"a.avi", FILE_ATTRIBUTE_NORMAL},
                   {"b.avi", FILE_ATTRIBUTE_NORMAL},
                   {"loop.avi", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
                   {"x.avi", FILE_ATTRIBUTE_DIRECTORY}}));
  std::vector<std::string> all;
  for (const auto& [name, attributes] : Search(folder.File("*.*"), error)) all.push_back(name);
  EXPECT_EQ(all, (std::vector<std::string>{".", "..", "CLIP.AVI", "a.avi", "b.avi", "c.mpg",
                                           "loop.avi", "noext", "x.avi"}));

  // An existing folder without a match and a folder that does not exist both yield nothing, and
  // differ just in the error.
  EXPECT_TRUE(Search(folder.File("*.wmv"), error).empty());
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(Search(folder.File("missing/*.*"), error).empty());
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST(Files, UnknownSearchHandlesAreRefused) {
  WIN32_FIND_DATAA data;
  // A valid address that FindFirstFileA never returned, so a check for null alone would not catch
  // it.
  int notASearch = 0;
  EXPECT_FALSE(FindNextFileA(&notASearch, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindClose(&notASearch));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST(Files, WildcardsMatchNamesInEitherCase) {
  // A semicolon separates alternative patterns. An extension of ".*" also accepts a name without a
  // dot, "?" needs exactly one character, and an empty pattern matches nothing.
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"CLIP.AVI", "*.avi", true},
      {"clip.avi", "*.AVI", true},
      {"clip.avi.txt", "*.avi", false},
      {"a.mp2", "*.mpg;*.mp2", true},
      {"a.mpg", "*.mpg;*.mp2", true},
      {"a.mp3", "*.mpg;*.mp2", false},
      {"noext", "*.*", true},
      {"a.b", "*.*", true},
      {"noext", "noext.*", true},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"aXbXc", "a*b*c", true},
      {"aXbX", "a*b*c", false},
      {"\xC3\xA9.avi", "*.AVI", true},
      {"", "*", true},
      {"a.avi", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PathMatchSpecA(c.name, c.pattern) != FALSE, c.matches) << c.name << " " << c.pattern;
  EXPECT_FALSE(PathMatchSpecA(nullptr, "*"));
}

TEST(Folders, WrittenFilesGoBelowTheUserConfigFolder) {
  const TempFolder config;
  const ScopedEnvironment variable("XDG_CONFIG_HOME", config.Path().c_str());
  EXPECT_EQ(GetMakerFolder(), config.Path() + "Zelkin/");
  // Has to come before GetDataFolder, which does create the folders.
  EXPECT_FALSE(config.Exists("Zelkin")) << "asking for the maker's folder creates nothing";
  EXPECT_EQ(GetDataFolder(), config.Path() + "Zelkin/Lustrex/");
  struct stat info {};
  ASSERT_EQ(stat(GetDataFolder().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(Folders, ARelativeOrMissingConfigFolderMeansHomeConfig) {
  const TempFolder home;
  const ScopedEnvironment homeVariable("HOME", home.Path().c_str());
  // The cast gives the three list elements one type; a bare nullptr would keep the list's type
  // from being deduced.
  for (const char* config : {"relative/config", "", static_cast<const char*>(nullptr)}) {
    const ScopedEnvironment variable("XDG_CONFIG_HOME", config);
    EXPECT_EQ(GetDataFolder(), home.Path() + ".config/Zelkin/Lustrex/") << (config ? config : "unset");
  }
}

TEST(Folders, TheApplicationFolderIsTheExecutablesUnlessOverridden) {
  // Removes an override inherited from the environment, which would hide the executable's folder.
  const ScopedEnvironment unset("LX_APP_DIR", nullptr);
  // readlink writes no terminating null; the zeroed buffer and the byte held back supply it.
  char executable[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
  const std::string path = executable;
  EXPECT_EQ(GetApplicationFolder(), path.substr(0, path.rfind('/') + 1));
  // Given without a trailing slash, which the result must add.
  const ScopedEnvironment overridden("LX_APP_DIR", "/opt/lustrex");
  EXPECT_EQ(GetApplicationFolder(), "/opt/lustrex/");
}

TEST(Folders, AnUncreatableDataFolderIsReportedEmpty) {
  const TempFolder config;
  // A plain file of that name keeps the folder from being made, whatever rights the test runs
  // with.
  config.Write("Zelkin", "a file where the folder should be");
  const ScopedEnvironment variable("XDG_CONFIG_HOME", config.Path().c_str());
  EXPECT_EQ(GetDataFolder(), "");
}

}  // namespace
