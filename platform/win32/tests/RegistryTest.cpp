/*
 * Tests the registry calls on top of the text files that hold the hives. Each test gets an
 * environment of its own; it makes or opens keys, sets and queries values through the handles, and
 * often reads or rewrites the hive file directly to see what was stored and what is noticed.
 * HKEY_CURRENT_USER and HKEY_CLASSES_ROOT each have a file and can be written, while
 * HKEY_LOCAL_MACHINE gives read-only defaults from the application folder. Later tests bound the
 * cost and depth of key paths, and check the kept copy of the hive and the gathering of many
 * changes into one write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/FileChanges.h"
#include "testsupport/KilledWrite.h"
#include "testsupport/TestFolders.h"
#include "win32/Error.h"
#include "win32/Registry.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Create-or-open below HKEY_CURRENT_USER; the caller closes the key.
  HKEY Create(const char* path, REGSAM access = KEY_READ | KEY_WRITE) {
    // Stays null if the call fails, and the failure is reported without ending the test.
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
  }

  static LONG SetText(HKEY key, const char* name, const char* text) {
    // The size includes the NUL, because text values are stored and returned with it.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
  }

  static LONG SetNumber(HKEY key, const char* name, DWORD number) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  }

  // The value's type and bytes, or the error.
  static LONG Query(HKEY key, const char* name, DWORD& type, std::string& data) {
    // Asks twice: the first call has no buffer and reports the type and size, the second fills a
    // string of just that size. For text the result therefore ends in a NUL, which the callers
    // compare or strip.
    DWORD size = 0;
    if (const LONG error = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size)) return error;
    data.assign(size, '\0');
    return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  }

  std::string HiveFile() const { return mEnvironment.MakerFolder() + "registry.reg"; }

  // Built anew for each test, so hives do not carry over from one to the next.
  TestEnvironment mEnvironment;
};

TEST_F(RegistryTest, KeepsTypedValuesUnderCaseInsensitiveNames) {
  HKEY key = Create("Software\\Zelkin\\Lustrex\\Crash Guard");
  ASSERT_EQ(SetNumber(key, "Running", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, "Name", "Clip \"one\"\\"), ERROR_SUCCESS);
  // Holds a NUL, a line break and a byte above 127, which the line-based hive file has to store
  // without breaking its lines.
  const BYTE blob[] = {0, 1, '\n', 0xFF};
  ASSERT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\ZELKIN\\lustrex\\crash guard", 0, KEY_READ, &again),
            ERROR_SUCCESS);
  // The names differ in case from those that were set. The number 1 comes back as four bytes,
  // lowest first, and the text as 11 characters and a NUL, its quotes and backslash intact.
  const struct {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"RUNNING", REG_DWORD, std::string("\x01\0\0\0", 4)},
      {"name", REG_SZ, std::string("Clip \"one\"\\\0", 12)},
      {"blob", REG_BINARY, std::string("\0\x01\n\xFF", 4)},
  };
  for (const auto& c : cases) {
    DWORD type = 0;
    std::string data;
    ASSERT_EQ(Query(again, c.name, type, data), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
  }
  RegCloseKey(again);
  const std::string file = mEnvironment.Config().Read("Zelkin/registry.reg");
  // The key was opened again in lower case, which must not rename it in the file.
  EXPECT_NE(file.find("\"Crash Guard\""), std::string::npos) << "the key keeps the case it was made with";
}

TEST_F(RegistryTest, QueriesFollowTheSizeProtocol) {
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetText(key, "Text", "abcdef"), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  // Six letters and the NUL.
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(type, REG_SZ);
  BYTE small[4] = {};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  // The size goes in as the room available, 4, and comes out as the room needed, 7, so a caller
  // can enlarge its buffer and ask again.
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, OpeningMissingKeysFailsAndCreatingReportsWhatHappened) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS)
      << "Software exists in a new hive, as on Windows";
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // The variable still held the closed handle from above, so null here shows that a failed open
  // clears it and leaves no stale handle to use.
  EXPECT_EQ(key, nullptr);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A\\B", 0, nullptr, 0, KEY_READ, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  // Only "Software\A\B" was asked for, so "A" can exist already just because it was made on the
  // way. The lower-case spelling has to find it too.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\a", 0, nullptr, 0, KEY_READ, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "parents are created with the key";
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandlesOnlyGrantWhatTheyWereOpenedFor) {
  HKEY readOnly = Create("Software\\Test", KEY_READ);
  EXPECT_EQ(SetNumber(readOnly, "x", 1), ERROR_ACCESS_DENIED);
  // No value "x" was ever stored. Being refused instead of told that it is missing shows that the
  // rights are checked before the name is looked up.
  EXPECT_EQ(RegDeleteValueA(readOnly, "x"), ERROR_ACCESS_DENIED);
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyExA(readOnly, "Child", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);
  // The address of a local variable stands for a handle that was never given out; the calls must
  // answer with an error.
  int notAKey = 0;
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(&notAKey)), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetNumber(reinterpret_cast<HKEY>(&notAKey), "x", 1), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, LocalMachineGivesDefaultsAndRefusesWrites) {
  // The defaults are a text file in the application folder: a "key" line with one quoted name per
  // path part, and below it the values of that key.
  mEnvironment.App().Write("machine.reg",
                           "key \"SOFTWARE\" \"Zelkin\"\n"
                           "value \"Default\" sz \"from the machine\"\n");
  HKEY key = nullptr;
  // The key exists, so it is the request for writing that is refused, before any value is touched.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software", 0, KEY_READ | KEY_WRITE, &key), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\zelkin", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(Query(key, "default", type, data), ERROR_SUCCESS);
  // Sixteen characters and the NUL make 17.
  EXPECT_EQ(data, std::string("from the machine\0", 17));
  EXPECT_EQ(SetNumber(key, "x", 1), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, DeletesValuesAndLeafKeys) {
  HKEY key = Create("Software\\Gone\\Leaf");
  ASSERT_EQ(SetNumber(key, "x", 1), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "X"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "X"), ERROR_FILE_NOT_FOUND);
  HKEY software = Create("Software");
  EXPECT_EQ(RegDeleteKeyA(software, "Gone"), ERROR_ACCESS_DENIED) << "a key with sub-keys stays";
  EXPECT_EQ(RegDeleteKeyA(software, "gone\\leaf"), ERROR_SUCCESS);
  // The handle is still open although its key is gone. Writing must report that and must not bring
  // the key back.
  EXPECT_EQ(SetNumber(key, "x", 1), ERROR_KEY_DELETED);
  // The same call was refused above and works now that the last sub-key has been deleted.
  EXPECT_EQ(RegDeleteKeyA(software, "Gone"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(software, "Gone"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  RegCloseKey(software);
}

TEST_F(RegistryTest, EnumeratesTheDirectSubKeysByIndex) {
  // Made out of order, so the sorted list below cannot come from the order of creation.
  // "beta\deep" lies one level too low to be listed, and "Listing" merely begins with the same
  // letters as "List", which would fool a comparison of the paths as plain text.
  RegCloseKey(Create("Software\\List\\beta\\deep"));
  RegCloseKey(Create("Software\\List\\Alpha"));
  RegCloseKey(Create("Software\\List\\gamma"));
  RegCloseKey(Create("Software\\Listing"));
  HKEY list = Create("Software\\List", KEY_READ);
  std::vector<std::string> names;
  char name[16];
  DWORD size = sizeof name;
  // The size goes in as the room in the buffer and comes back as the length of the name, so it
  // must be reset on each step; after "beta" there would otherwise be room for 4 characters only.
  for (DWORD index = 0; RegEnumKeyExA(list, index, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++index, size = sizeof name) {
    EXPECT_EQ(size, std::strlen(name));
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma"})) << "direct children, case kept";
  // The name has five letters, so a buffer of 5 is short by just the NUL.
  size = 5;
  EXPECT_EQ(RegEnumKeyExA(list, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA)
      << "\"Alpha\" and its NUL need 6";
  size = sizeof name;
  // The three names have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(RegEnumKeyExA(list, 3, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  // Enumerating counts as reading, so a handle opened for writing alone may not do it.
  HKEY writeOnly = Create("Software\\List", KEY_WRITE);
  EXPECT_EQ(RegEnumKeyExA(writeOnly, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  RegCloseKey(writeOnly);
  RegCloseKey(list);
}

TEST_F(RegistryTest, ClassesRootIsAHiveOfItsOwn) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{1}", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // A null name means the key's default value.
  ASSERT_EQ(SetText(key, nullptr, "Filter"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(mEnvironment.Config().Exists("Zelkin/classes.reg"));
  // The same path under HKEY_CURRENT_USER must stay missing, as nothing made in one hive may show
  // up in the other.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "CLSID", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, TheHiveFileIsPrivateAndSkipsLinesItCannotRead) {
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetNumber(key, "Kept", 7), ERROR_SUCCESS);
  RegCloseKey(key);
  struct stat info {};
  ASSERT_EQ(stat(HiveFile().c_str(), &info), 0);
  // Readable and writable by the owner and by nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Appends a number that is no number, a line of no known form and a text without its closing
  // quote. Each is skipped by itself, and the good lines before them must still be read.
  mEnvironment.Config().Write("Zelkin/registry.reg",
                              mEnvironment.Config().Read("Zelkin/registry.reg") +
                                  "value \"Broken\" dword zz\nnonsense line\nvalue \"Unended\" sz \"abc\n");
  key = Create("Software\\Test");
  DWORD type = 0;
  std::string data;
  EXPECT_EQ(Query(key, "Kept", type, data), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "Broken", type, data), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Query(key, "Unended", type, data), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, AWriteKilledHalfwayLeavesTheOldHive) {
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetNumber(key, "Before", 1), ERROR_SUCCESS);
  const std::string before = mEnvironment.Config().Read("Zelkin/registry.reg");
  const std::string big(100000, 'x');
  // The child inherits the open handle and dies while the large value is being written. The hive
  // file must be unchanged to the byte, and the same handle must still work for the write that
  // follows.
  EXPECT_TRUE(KilledDuringWrite([&] { SetText(key, "Big", big.c_str()); }));
  EXPECT_EQ(mEnvironment.Config().Read("Zelkin/registry.reg"), before);
  ASSERT_EQ(SetText(key, "Big", big.c_str()), ERROR_SUCCESS);
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(Query(key, "Big", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, big + '\0');
  RegCloseKey(key);
}

// The greatest number of parts a key path may have, "Software" included; a later test shows that
// one more is refused.
constexpr std::size_t kDeepest = 512;

// One line of n path parts "p", and the sub-key text of the same path.
std::string DeepKeyLine(std::size_t parts) {
  std::string line = "key \"Software\"";
  // Counts from 1 because "Software" is the first part: three parts give key "Software" "p" "p".
  for (std::size_t i = 1; i < parts; ++i) line += " \"p\"";
  return line + "\n";
}

// For three parts this gives Software\p\p, the path that DeepKeyLine(3) writes.
std::string DeepSubKey(std::size_t parts) {
  std::string path = "Software";
  for (std::size_t i = 1; i < parts; ++i) path += "\\p";
  return path;
}

// Every parent of a key used to be a key of its own, with its own copy of the path and its own
// line: a path of 512 parts became a file of 131,000 parts after one change.
TEST_F(RegistryTest, ADeepKeyCostsItsOwnPathOnly) {
  ASSERT_EQ(RegCloseKey(Create("Software")), ERROR_SUCCESS);
  const std::string line = DeepKeyLine(kDeepest);
  mEnvironment.Config().Write("Zelkin/registry.reg", line);
  HKEY deep = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, DeepSubKey(kDeepest).c_str(), 0, KEY_ALL_ACCESS, &deep),
            ERROR_SUCCESS);
  // Changing one value makes the whole hive be written again, and that is when lines for the
  // parents would appear.
  ASSERT_EQ(SetNumber(deep, "Changed", 1), ERROR_SUCCESS);
  RegCloseKey(deep);
  const std::string file = mEnvironment.Config().Read("Zelkin/registry.reg");
  // The line itself has 2059 bytes: 14 for its start, 4 for each of 511 parts and the line break.
  // The 200 spare bytes cover the new value and a little more, while a line for each parent would
  // add over 500,000.
  EXPECT_LT(file.size(), line.size() + 200) << "one line for the key, one for its value";
}

TEST_F(RegistryTest, KeyPathsBeyondTheBoundsAreRefused) {
  // One character too long for a name; the cases below cut it to 255, which is still allowed.
  const std::string longName(256, 'n');
  const struct {
    std::string subKey;
    LONG result;
  } cases[] = {
      {DeepSubKey(kDeepest), ERROR_SUCCESS},
      {DeepSubKey(kDeepest + 1), ERROR_INVALID_PARAMETER},
      {"Software\\" + longName.substr(1), ERROR_SUCCESS},
      {"Software\\" + longName, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, c.subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              c.result)
        << c.subKey.size();
    if (key) RegCloseKey(key);
    // Opening must apply the same bounds as creating: a path that is too long is an invalid
    // parameter here, not a key that was not found.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, c.subKey.c_str(), 0, KEY_READ, &key),
              c.result ? c.result : ERROR_SUCCESS);
    if (key) RegCloseKey(key);
  }

  // A hive line beyond the bounds is skipped with its values, like any line that cannot be read;
  // so is a name with a NUL, which no call could name.
  for (const std::string& hive : {DeepKeyLine(8000) + "value \"Deep\" dword 0x1\n",
                                  std::string("key \"Software\" \"a\\x00b\"\n")}) {
    mEnvironment.Config().Write("Zelkin/registry.reg", hive);
    HKEY software = Create("Software");
    char name[8];
    DWORD size = sizeof name;
    // No sub-key may be listed at all, so neither a skipped line nor any of its parents has left a
    // trace.
    EXPECT_EQ(RegEnumKeyExA(software, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS)
        << hive.substr(0, 40);
    RegCloseKey(software);
  }
}

// The parsed hive is kept while the file keeps its stamp; any change of the file is read again.
TEST_F(RegistryTest, AnUnchangedHiveIsReadOnceAndEveryChangeIsSeen) {
  // This handle stays open while the file is changed, replaced and deleted, so each query through
  // it must look at the hive as it is now.
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetText(key, "Name", "one"), ERROR_SUCCESS);
  const std::string one = mEnvironment.Config().Read("Zelkin/registry.reg");
  std::string two = one;
  two.replace(two.find("\"one\""), 5, "\"two\"");  // the same size
  const auto name = [&] {
    // Gives the text without its NUL, or "(none)" if the value cannot be read, which is what
    // deleting the file must lead to.
    DWORD type = 0;
    std::string data;
    return Query(key, "Name", type, data) == ERROR_SUCCESS ? data.substr(0, data.size() - 1) : "(none)";
  };
  const struct {
    const char* change;
    std::function<void()> apply;
    const char* expected;
  } cases[] = {
      {"rewritten in place", [&] { mEnvironment.Config().Write("Zelkin/registry.reg", two); }, "two"},
      {"replaced by a file renamed over it",
       [&] {
         mEnvironment.Config().Write("Zelkin/other.reg", two);
         ASSERT_EQ(std::rename(mEnvironment.Config().File("Zelkin/other.reg").c_str(), HiveFile().c_str()), 0);
       },
       "two"},
      {"written by another process", [&] { InChildProcess([&] { SetText(key, "Name", "two"); }); }, "two"},
      {"deleted", [&] { ASSERT_EQ(std::remove(HiveFile().c_str()), 0); }, "(none)"},
  };
  for (const auto& c : cases) {
    mEnvironment.Config().Write("Zelkin/registry.reg", one);
    // Waits until a later change is sure to get a different file time; until then an equal time
    // would prove nothing, and the hive could not be trusted to be unchanged.
    WaitForFileClock(HiveFile());
    {
      // Twenty queries may cost one read of the file at most. The counter's block ends before the
      // change is made, so the read this needs is not counted.
      const FileReadCounter counter;
      for (int i = 0; i < 20; ++i) ASSERT_EQ(name(), "one") << c.change;
      EXPECT_LE(counter.Reads(), 1) << c.change;
    }
    c.apply();
    EXPECT_EQ(name(), c.expected) << c.change;
  }
  RegCloseKey(key);
}

// Many changes gathered into one rewrite: the thread that makes them sees each at once, the file
// only gets them all when they are done, and what each call answers is what it answers alone. A
// change of the other hive meanwhile (a file of the same folder, under the same lock) is written
// at once, without waiting for the gathering's lock.
TEST_F(RegistryTest, GatheredChangesAreSeenAtOnceAndWrittenTogether) {
  HKEY key = Create("Software\\Test");
  ASSERT_EQ(SetNumber(key, "Before", 1), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string before = mEnvironment.Config().Read("Zelkin/registry.reg");
  constexpr int kValues = 40;
  std::vector<std::string> seen;
  LONG readOnly = ERROR_SUCCESS;
  std::string classesDuring;
  const LONG gathered = RegGatherChanges(HKEY_CURRENT_USER, [&] {
    HKEY batch = Create("Software\\Batch");
    for (int i = 0; i < kValues; ++i) {
      const std::string name = "Value" + std::to_string(i);
      // An ASSERT inside the callback leaves the callback and not the test. The number of values
      // seen is therefore checked again outside, where an early end would show.
      ASSERT_EQ(SetText(batch, name.c_str(), std::to_string(i).c_str()), ERROR_SUCCESS);
      DWORD type = 0;
      std::string data;
      // Reads each value back through the same handle while the file still lacks it, so the answer
      // has to come from the gathered changes.
      if (Query(batch, name.c_str(), type, data) == ERROR_SUCCESS) seen.push_back(data.substr(0, data.size() - 1));
    }
    RegCloseKey(batch);
    HKEY reading = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Batch", 0, KEY_READ, &reading), ERROR_SUCCESS);
    // Gathering must not loosen the rights of a handle; the refused value is looked for in the
    // file at the end.
    readOnly = SetNumber(reading, "Refused", 1);
    RegCloseKey(reading);
    HKEY classes = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{1}", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &classes, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(classes, nullptr, "Filter"), ERROR_SUCCESS);
    RegCloseKey(classes);
    // Read inside the callback, while the changes are still being gathered, to prove that the
    // other hive did not wait for the end.
    classesDuring = mEnvironment.Config().Read("Zelkin/classes.reg");
    EXPECT_EQ(mEnvironment.Config().Read("Zelkin/registry.reg"), before) << "nothing is written meanwhile";
  });
  EXPECT_EQ(gathered, ERROR_SUCCESS);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kValues)) << "each change is seen as it is made";
  EXPECT_EQ(seen.back(), std::to_string(kValues - 1));
  EXPECT_EQ(readOnly, ERROR_ACCESS_DENIED);
  EXPECT_NE(classesDuring.find("\"Filter\""), std::string::npos) << "the other hive is written at once";

  const std::string after = mEnvironment.Config().Read("Zelkin/registry.reg");
  // Searched with both quotes, so that "Value1" is not found in "Value10".
  for (int i = 0; i < kValues; ++i) EXPECT_NE(after.find("\"Value" + std::to_string(i) + "\""), std::string::npos) << i;
  // The one rewrite must add to what the hive held before and not replace it.
  EXPECT_NE(after.find("\"Before\""), std::string::npos);
  EXPECT_EQ(after.find("\"Refused\""), std::string::npos);
  // The machine hive takes no writes, so there is nothing to gather for it and the call is
  // refused.
  EXPECT_EQ(RegGatherChanges(HKEY_LOCAL_MACHINE, [] {}), ERROR_INVALID_PARAMETER);
}

}  // namespace
