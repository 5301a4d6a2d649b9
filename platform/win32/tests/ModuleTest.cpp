/*
 * Checks how modules are loaded, searched for functions and named through the Windows calls. The
 * fixture links one real test library into a temporary application folder under two file names and
 * points LX_APP_DIR there. Loads by Windows name must therefore end at that library, which shows
 * itself by answering 42. Failures are judged by both the null or zero result and the last-error
 * code.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "testsupport/TestFolders.h"
#include "win32/Error.h"
#include "win32/Module.h"

namespace {

// An application folder holding the test library under the file names the name map expects.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"liblxtestmodule.so", "libwmformat.so"})
      ASSERT_EQ(symlink(LX_TEST_MODULE, mApp.File(name).c_str()), 0);
  }

  static int Answer(HMODULE module) {
    // The result is -1 when the function is not found, so a failed lookup shows up as a wrong
    // answer instead of a call through null.
    const FARPROC function = GetProcAddress(module, "LxTestModuleAnswer");
    // Called through its own type: a call through FARPROC's type is undefined.
    return function ? reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(function))() : -1;
  }

  TempFolder mApp;
  // Must stay below mApp: members are built in order of declaration, and this one reads the
  // folder's path.
  ScopedEnvironment mAppVariable{"LX_APP_DIR", mApp.Path().c_str()};
};

TEST_F(ModuleTest, LoadsLibrariesOfTheApplicationFolderByTheirWindowsNames) {
  for (const char* name : {"lxtestmodule.dll", "LxTestModule.DLL", "wmvcore.dll", "WMVCORE.DLL"}) {
    const HMODULE module = LoadLibraryA(name);
    ASSERT_NE(module, nullptr) << name;
    // Callers written by the old Windows convention take a value up to 32 for an error code, so a
    // real handle must lie above it.
    EXPECT_GT(reinterpret_cast<ULONG_PTR>(module), 32u);
    EXPECT_EQ(Answer(module), 42) << name;
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST_F(ModuleTest, LoadsByPathAndNeverFromTheSystemSearchPath) {
  const HMODULE byPath = LoadLibraryA(LX_TEST_MODULE);
  EXPECT_EQ(Answer(byPath), 42);
  FreeLibrary(byPath);
  for (const char* name : {"libc.so.6", "missing.dll", "", static_cast<const char*>(nullptr)}) {
    // Cleared on each turn so that the error checked below comes from this load and not from the
    // one before.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(name), nullptr) << (name ? name : "null");
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  }
}

TEST_F(ModuleTest, AMissingFunctionIsNull) {
  const HMODULE module = LoadLibraryA("lxtestmodule.dll");
  EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(nullptr, "LxTestModuleAnswer"), nullptr);
  FreeLibrary(module);
}

TEST_F(ModuleTest, ModuleFileNamesAreWholeOrRefused) {
  const HMODULE module = LoadLibraryA("lxtestmodule.dll");
  char buffer[4096];
  const DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
  ASSERT_GT(n, 0u);
  // The module may be named by the link it was loaded through; canonical() resolves both sides to
  // the same real file.
  EXPECT_EQ(std::filesystem::canonical(buffer), std::filesystem::canonical(LX_TEST_MODULE));
  // Eight bytes cannot hold the path. The call must then give 0 and an empty text, not a cut name
  // that could pass for a real one.
  char small[8];
  EXPECT_EQ(GetModuleFileNameA(module, small, sizeof small), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(small, "");
  FreeLibrary(module);

  ASSERT_GT(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 0u);
  EXPECT_EQ(std::filesystem::path(buffer), std::filesystem::read_symlink("/proc/self/exe"));
}

}  // namespace
