/*
 * Reads the version record of a test module through the three Win32 version calls and checks that
 * missing or damaged files are reported as having none. The module is an ELF file, and the last
 * test writes altered copies of it to a temporary folder.
 */
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <string>
#include <vector>

#include "testsupport/TestFolders.h"
#include "win32/Version.h"

namespace {

// The record of a file through the three calls, as a version reader makes them.
bool ReadVersion(const std::string& file, VS_FIXEDFILEINFO& info) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
  // A size of zero is the answer for a file without a usable record.
  if (size == 0) return false;
  std::vector<unsigned char> block(size);
  LPVOID value = nullptr;
  UINT length = 0;
  // The backslash names the root block, and its length has to match before the bytes are copied
  // into the caller's structure.
  if (!GetFileVersionInfoA(file.c_str(), handle, size, block.data()) ||
      !VerQueryValueA(block.data(), "\\", &value, &length) || length != sizeof info)
    return false;
  std::memcpy(&info, value, sizeof info);
  return true;
}

TEST(Version, ReadsTheRecordThatTheBuildEmbeds) {
  VS_FIXEDFILEINFO info {};
  ASSERT_TRUE(ReadVersion(LX_TEST_MODULE, info));
  // Each half holds two 16-bit numbers, so these two values read as version 2.1.3.7.
  EXPECT_EQ(info.dwFileVersionMS, 0x00020001u);
  EXPECT_EQ(info.dwFileVersionLS, 0x00030007u);
}

TEST(Version, OnlyTheRootBlockExists) {
  std::vector<unsigned char> block(GetFileVersionInfoSizeA(LX_TEST_MODULE, nullptr));
  ASSERT_TRUE(GetFileVersionInfoA(LX_TEST_MODULE, 0, static_cast<DWORD>(block.size()), block.data()));
  LPVOID value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo", &value, &length));
  EXPECT_FALSE(GetFileVersionInfoA(LX_TEST_MODULE, 0, 4, block.data())) << "a too small block";
}

TEST(Version, FilesWithoutARecordOrDamagedOnesHaveNoVersion) {
  const TempFolder folder;
  const std::string module = [] {
    std::ifstream in(LX_TEST_MODULE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_GT(module.size(), sizeof(Elf64_Ehdr));
  std::string farSections = module;  // section headers said to lie past the end of the file
  Elf64_Ehdr header;
  std::memcpy(&header, farSections.data(), sizeof header);
  header.e_shoff = 1ull << 40;
  std::memcpy(farSections.data(), &header, sizeof header);
  std::string manySections = module;
  // The header still carries the far offset from the case before, so the true one is put back and
  // only the count is wrong.
  header.e_shoff = reinterpret_cast<const Elf64_Ehdr*>(module.data())->e_shoff;
  header.e_shnum = 0xFFFF;
  std::memcpy(manySections.data(), &header, sizeof header);
  const std::pair<const char*, std::string> cases[] = {
      {"text", "not a binary"},
      {"truncated", module.substr(0, 200)},
      {"far", farSections},
      {"many", manySections},
  };
  for (const auto& [name, content] : cases) {
    folder.Write(name, content);
    VS_FIXEDFILEINFO info {};
    EXPECT_FALSE(ReadVersion(folder.File(name), info)) << name;
  }
  VS_FIXEDFILEINFO info {};
  EXPECT_FALSE(ReadVersion(folder.File("missing"), info));
}

}  // namespace
