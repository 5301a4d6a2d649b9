/*
 * These tests compare what CRegistry reads and writes with the raw registry values, which the
 * fixture reaches through the Windows functions directly. That separates errors in the stored form
 * from errors that a write and a read would share. The same getters and setters go to an ini file
 * once a profile is attached, and the later tests check where the two routes part. They also fix
 * which key path is used, what a missing value gives, and how copies and subclasses behave.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enginebase/StApplicationId.h"
#include "testsupport/TestFolders.h"
#include "uikit/CRegistry.h"

namespace {

class CRegistryTest : public ::testing::Test {
 protected:
  // The raw value below HKEY_CURRENT_USER, or false when the key or value is missing.
  static bool RawValue(const char* keyPath, const char* name, DWORD& type, std::string& data) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // The first query passes no buffer and just learns the type and size; the second one fetches
    // the bytes. The data keeps any NUL that was stored, so a test can check for it.
    bool found = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    data.assign(size, '\0');
    found = found && RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
                         ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
  }

  static bool KeyExists(const char* keyPath) {
    HKEY key = nullptr;
    // Opens without creating, so the check itself cannot bring the key into being.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  static void SetRaw(const char* keyPath, const char* name, DWORD type, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is that of the string as given, so the caller decides whether a terminating NUL is
    // stored.
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }

  TestEnvironment mEnvironment;
  StApplicationId mApplication{kLustrexApplicationId};
};

TEST_F(CRegistryTest, WritesBelowTheMakersKeyOfTheRunningApplication) {
  CRegistry("Crash Guard", "Running").SetValue(1);
  DWORD type = 0;
  std::string data;
  ASSERT_TRUE(RawValue("Software\\Zelkin\\Lustrex\\Crash Guard", "Running", type, data));
  EXPECT_EQ(type, REG_DWORD);
  // A DWORD is stored with its lowest byte first.
  EXPECT_EQ(data, std::string("\x01\0\0\0", 4));

  // For an unknown id the application's part of the path becomes "Software".
  mApplication.SetId(12345);  // not an application of the table
  CRegistry("Debug", "Enable").SetTextValue("on");
  ASSERT_TRUE(RawValue("Software\\Zelkin\\Software\\Debug", "Enable", type, data));
  EXPECT_EQ(type, REG_SZ);
  // The terminating NUL is part of the stored text, which makes three bytes for "on".
  EXPECT_EQ(data, std::string("on\0", 3));

  CRegistry chosen("Open", "File Type");
  // Names set on the object replace those derived from the running application.
  chosen.SetCompany("Maker");
  chosen.SetApplication("Tool");
  EXPECT_STREQ(chosen.GetCompanyKey(), "Maker");
  chosen.SetValue(3);
  EXPECT_TRUE(RawValue("Software\\Maker\\Tool\\Open", "File Type", type, data));
}

TEST_F(CRegistryTest, AReadOfAMissingValueGivesTheDefaultAndCreatesTheKeys) {
  EXPECT_EQ(CRegistry("Open", "Graph Type").GetValue(7), 7u);
  // The read above was enough to create the key, though no value was written.
  EXPECT_TRUE(KeyExists("Software\\Zelkin\\Lustrex\\Open"));
  EXPECT_STREQ(CRegistry("Text", "Font").GetTextValue("Arial"), "Arial");
  // A null default comes back as an empty text, not as null.
  EXPECT_STREQ(CRegistry("Text", "Font").GetTextValue(nullptr), "");
}

// The stored type is ignored and the bytes are taken lowest first: "abc" and its NUL are 61 62 63
// 00, which gives 0x00636261. Fewer than four bytes are filled up with zeros, so 01 02 03 gives
// 0x030201. A value that exists but is empty gives 0, not the default.
TEST_F(CRegistryTest, NumbersAreReadFromValuesOfAtMostFourBytesOfAnyType) {
  const struct {
    DWORD type;
    std::string data;
    ULONG expected;
  } cases[] = {
      {REG_DWORD, std::string("\x78\x56\x34\x12", 4), 0x12345678u},
      {REG_SZ, std::string("1\0", 2), 49u},  // the text "1" is the bytes '1' and NUL
      {REG_SZ, std::string("abc\0", 4), 0x00636261u},
      {REG_SZ, std::string("abcd\0", 5), 99u},  // longer than four bytes: the default
      {REG_BINARY, std::string("\x01\x02\x03", 3), 0x030201u},
      {REG_BINARY, "", 0u},
  };
  for (const auto& c : cases) {
    SetRaw("Software\\Zelkin\\Lustrex\\Numbers", "Value", c.type, c.data);
    EXPECT_EQ(CRegistry("Numbers", "Value").GetValue(99), c.expected) << c.data.size() << " bytes";
  }
}

TEST_F(CRegistryTest, TextsEndAtTheFirstNulWhateverTheType) {
  const struct {
    DWORD type;
    std::string data;
    const char* expected;
  } cases[] = {
      {REG_SZ, std::string("abc\0", 4), "abc"},
      {REG_SZ, std::string("ab\0cd\0", 6), "ab"},
      {REG_BINARY, "xyz", "xyz"},  // no NUL stored: the read adds one
      {REG_DWORD, std::string("A\0\0\0", 4), "A"},
  };
  for (const auto& c : cases) {
    SetRaw("Software\\Zelkin\\Lustrex\\Texts", "Value", c.type, c.data);
    EXPECT_STREQ(CRegistry("Texts", "Value").GetTextValue("default"), c.expected);
  }
  CRegistry writer("Texts", "Round");
  // Quotes, backslashes and UTF-8 bytes must pass through unchanged.
  writer.SetTextValue("Zelkin \"Lustrex\"\\ \xC3\xA9");
  EXPECT_STREQ(CRegistry("Texts", "Round").GetTextValue(""), "Zelkin \"Lustrex\"\\ \xC3\xA9");
}

TEST_F(CRegistryTest, LocalMachineReadsOnlyDefaultsAndWritesNothing) {
  // The value exists in the machine's part with 1, so getting 5 below shows that the default was
  // used and not the stored number.
  mEnvironment.App().Write("machine.reg",
                           "key \"Software\" \"Zelkin\" \"Lustrex\" \"Debug\"\n"
                           "value \"Enable\" dword 0x00000001\n");
  CRegistry machine("Debug", "Enable");
  machine.SetCurrentUser(false);
  EXPECT_EQ(machine.GetValue(5), 5u) << "software is opened for writing, which the machine refuses";
  machine.SetValue(2);
  // The write gives no error; it simply has no effect, neither on a later read nor in the file.
  EXPECT_EQ(machine.GetValue(5), 5u);
  EXPECT_EQ(mEnvironment.App().Read("machine.reg").find("0x00000002"), std::string::npos);
}

TEST_F(CRegistryTest, AnIniProfileTakesThePlainGettersAndSetters) {
  CIniProfile profile;
  profile.SetIniFile(mEnvironment.Config().File("Lustrex.ini").c_str());
  CRegistry ini("Settings", "0", &profile);
  // The ini file holds signed decimal text, so 0xFFFFFFFF is written as -1 and has to turn back
  // into the unsigned value on reading.
  ini.SetValue(0xFFFFFFFFu);
  EXPECT_NE(mEnvironment.Config().Read("Lustrex.ini").find("0=-1\n"), std::string::npos);
  EXPECT_EQ(ini.GetValue(0), 0xFFFFFFFFu);
  ini.SetValue(0x80000000u);
  EXPECT_EQ(ini.GetValue(0), 0x80000000u);

  CRegistry text("Settings", "1", &profile);
  text.SetTextValue(std::string(1500, 't').c_str());
  // Reading from an ini file stops at 1022 characters, and the rest of the 1500 is dropped without
  // an error.
  EXPECT_EQ(std::string(text.GetTextValue("")), std::string(1022, 't'));
  EXPECT_STREQ(CRegistry("Settings", "Missing", &profile).GetTextValue(nullptr), "");
  EXPECT_EQ(CRegistry("Settings", "Missing", &profile).GetValue(12), 12u);

  ini.SetValueInRegistry(4);  // the registry forms still reach the registry
  DWORD type = 0;
  std::string data;
  EXPECT_TRUE(RawValue("Software\\Zelkin\\Lustrex\\Settings", "0", type, data));
  EXPECT_EQ(ini.GetValue(0), 0x80000000u) << "the ini value is unchanged";
}

// Overrides the registry level only; the plain getters reach it when there is no ini profile.
class CCountingRegistry : public CRegistry {
 public:
  using CRegistry::CRegistry;
  ULONG GetValueInRegistry(ULONG defaultValue) override {
    ++mCalls;
    // One more than the default, so a result shows whether it came through this override.
    return defaultValue + 1;
  }
  int mCalls = 0;
};

TEST_F(CRegistryTest, SubclassesOverrideEitherLevel) {
  CCountingRegistry registry("Open", "File Type");
  EXPECT_EQ(registry.GetValue(1), 2u);
  CIniProfile profile;
  profile.SetIniFile(mEnvironment.Config().File("a.ini").c_str());
  registry.SetIniFile(&profile);
  // With a profile attached the getter no longer goes through the override: the missing ini value
  // gives the plain default 1, and the call count stays at 1.
  EXPECT_EQ(registry.GetValue(1), 1u);
  EXPECT_EQ(registry.mCalls, 1);
}

TEST_F(CRegistryTest, CopiesShareTheIniProfile) {
  CIniProfile profile;
  profile.SetIniFile(mEnvironment.Config().File("first.ini").c_str());
  CRegistry original("Settings", "Key", &profile);
  original.SetCompany("Maker");
  // The copy takes the company name as its own but points to the same profile. Moving the profile
  // to another file therefore moves both, and the profile has to outlive them.
  const CRegistry copy = original;
  EXPECT_STREQ(copy.GetCompanyKey(), "Maker");
  profile.SetIniFile(mEnvironment.Config().File("second.ini").c_str());
  // The setter needs an object that is not const, so a further copy does the writing; it shares
  // the profile as well.
  CRegistry(copy).SetTextValue("v");
  EXPECT_TRUE(mEnvironment.Config().Exists("second.ini"));

  // Copying the profile itself is different: the duplicate has its own file name and keeps it when
  // the original changes.
  CIniProfile duplicate = profile;
  profile.SetIniFile("elsewhere");
  EXPECT_STREQ(duplicate.GetInitFile(), mEnvironment.Config().File("second.ini").c_str());
}

}  // namespace
