/*
 * Takes an in-process server from registration to creation and back. A child process runs
 * lx-regsvr, this process reads the keys it wrote, and CoCreateInstance then follows them to the
 * module. Tests of broken registrations skip the tool and write the server key themselves, since
 * the tool would refuse such modules. The creation helpers also check that the object pointer
 * agrees with the result, whatever the test itself expects.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeObject.h"
#include "com/BuiltInClass.h"
#include "com/InprocServer.h"
#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "lxtestserver/TestClasses.h"
#include "testsupport/TestFolders.h"
#include "win32/Registry.h"

extern char** environ;

namespace {

constexpr CLSID kForeignClass = MakeGuid("{96969C7A-685A-401A-9ADB-956C533152A9}");

// Resolves links and dot segments so that paths compare as text; it throws when the file does not
// exist.
std::string Canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

// The class's registration in a temporary registry, written and read with the registry calls.
class InprocServerTest : public ::testing::Test {
 protected:
  // Runs lx-regsvr with the arguments; its exit status (its messages go to a log file).
  int Regsvr(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{LX_REGSVR};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = mEnvironment.Config().File("regsvr.log");
    // Descriptor 2 is standard error. Appending keeps the messages of earlier runs when a test
    // calls the tool several times.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, LX_REGSVR, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A failed spawn must end here, before waitpid: `child` would still be 0, which waits for any
    // child of the process group. -1 lies outside the exit statuses 0 to 255, so it cannot pass
    // for an answer of the tool.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // A missing key and a key without a readable default value both give nullopt.
  static std::optional<std::string> DefaultText(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
      return std::nullopt;
    char text[1024] = {};
    // One byte is held back so that the zeroed buffer ends the text even when the stored value has
    // no terminator. A value over 1023 bytes is an error and gives nullopt.
    DWORD size = sizeof text - 1;
    const LONG error = RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return error == ERROR_SUCCESS ? std::optional<std::string>(text) : std::nullopt;
  }

  static std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + GuidToString(clsid); }
  static std::string ServerKey(REFCLSID clsid) { return ClassKey(clsid) + "\\InprocServer32"; }

  // Registers the class by hand: the server key with the value (none when `type` is REG_NONE).
  static void WriteServer(REFCLSID clsid, DWORD type, const std::string& bytes) {
    // Creating a key that exists just opens it with its old value, so the key is deleted first;
    // otherwise the REG_NONE case would find the value of the case before. The result is ignored
    // because the key may not exist yet.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, ServerKey(clsid).c_str());
    HKEY key = nullptr;
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ServerKey(clsid).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    if (type != REG_NONE) {
      // EXPECT and not ASSERT, so that the key is closed after a failure too.
      EXPECT_EQ(RegSetValueExA(key, "", 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<DWORD>(bytes.size())),
                ERROR_SUCCESS);
    }
    RegCloseKey(key);
  }
  static void WriteServerPath(REFCLSID clsid, const std::string& path) {
    // The size of a REG_SZ value counts its terminator: "/a" is stored as 3 bytes.
    WriteServer(clsid, REG_SZ, std::string(path.c_str(), path.size() + 1));
  }

  // CoCreateInstance into an object pointer that holds garbage before, as callers' often do.
  template <typename Interface = IUnknown>
  static HRESULT Create(REFCLSID clsid, Interface** object, REFIID iid = IID_IUnknown,
                        IUnknown* outer = nullptr) {
    *object = reinterpret_cast<Interface*>(0x1);
    return CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object));
  }
  // The result alone; a created object is released.
  static HRESULT CreateResult(REFCLSID clsid, REFIID iid = IID_IUnknown, IUnknown* outer = nullptr) {
    IUnknown* object = nullptr;
    const HRESULT result = Create(clsid, &object, iid, outer);
    EXPECT_EQ(object != nullptr, SUCCEEDED(result)) << "the object pointer follows the result";
    if (object) object->Release();
    return result;
  }

  // GoogleTest builds the fixture anew for each test, so each one starts with an environment of
  // its own.
  TestEnvironment mEnvironment;
};

TEST_F(InprocServerTest, RegsvrRegistersTheModuleForCreationAndUnregistersIt) {
  ASSERT_EQ(Regsvr({LX_TEST_SERVER}), 0);
  EXPECT_EQ(DefaultText(ClassKey(CLSID_LxTestObject)), "Lustrex Test Object");
  EXPECT_EQ(DefaultText(ServerKey(CLSID_LxTestObject)), Canonical(LX_TEST_SERVER));

  ILxTestObject* object = nullptr;
  ASSERT_EQ(Create(CLSID_LxTestObject, &object, IID_ILxTestObject), S_OK);
  LONG alive = 0;
  EXPECT_EQ(object->GetLiveObjects(&alive), S_OK);
  // The module's factory does not count as an object, and the child's copy of the module had its
  // own counter, so only the object created above is seen.
  EXPECT_EQ(alive, 1);
  object->Release();

  ASSERT_EQ(Regsvr({"-u", LX_TEST_SERVER}), 0);
  EXPECT_EQ(DefaultText(ServerKey(CLSID_LxTestObject)), std::nullopt);
  EXPECT_EQ(DefaultText(ClassKey(CLSID_LxTestObject)), std::nullopt);
  EXPECT_EQ(CreateResult(CLSID_LxTestObject), REGDB_E_CLASSNOTREG) << "the loaded module no longer serves it";
  EXPECT_EQ(Regsvr({LX_TEST_SERVER, "-u"}), 0) << "unregistering twice is no error";
}

TEST_F(InprocServerTest, ARelativeModuleIsRegisteredByItsCanonicalPath) {
  // The child inherits the current folder, so the relative path means the same file there.
  const std::string relative = "./" + std::filesystem::relative(LX_TEST_SERVER).string();
  ASSERT_EQ(Regsvr({relative}), 0);
  EXPECT_EQ(DefaultText(ServerKey(CLSID_LxTestObject)), Canonical(LX_TEST_SERVER));
  EXPECT_EQ(CreateResult(CLSID_LxTestObject), S_OK);
}

TEST_F(InprocServerTest, TheServersAnswerReachesTheCaller) {
  ASSERT_EQ(Regsvr({LX_TEST_SERVER}), 0);
  // The factory does make the object here; the object's own QueryInterface then refuses the
  // interface, and the factory's Release destroys it.
  EXPECT_EQ(CreateResult(CLSID_LxTestObject, IID_IClassFactory), E_NOINTERFACE);
  CFakeObject outer;
  EXPECT_EQ(CreateResult(CLSID_LxTestObject, IID_IUnknown, &outer), CLASS_E_NOAGGREGATION);
  // A class id that the registry sends to a module which does not serve it.
  WriteServerPath(kForeignClass, Canonical(LX_TEST_SERVER));
  // Unlike REGDB_E_CLASSNOTREG, this code comes from the module: it was found and asked, and its
  // DllGetClassObject did not know the id.
  EXPECT_EQ(CreateResult(kForeignClass), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(InprocServerTest, AnUnregisteredClassFailsAtOnce) {
  EXPECT_EQ(CreateResult(kForeignClass), REGDB_E_CLASSNOTREG);
  // An earlier test may have loaded this class's module into the process; without a registration
  // that must not matter.
  EXPECT_EQ(CreateResult(CLSID_LxTestObject), REGDB_E_CLASSNOTREG);
}

TEST_F(InprocServerTest, ARegistrationThatNamesNoModuleFails) {
  mEnvironment.Config().Write("not-a-module.so", "text, not ELF");
  const std::string relative = std::filesystem::relative(LX_TEST_SERVER).string();
  // Without this check the relative path case could pass merely because the file is missing.
  ASSERT_TRUE(std::filesystem::exists(relative)) << "a relative path that would reach the module";
  // The expected codes fall into three groups: no usable path to a file, a file that is there but
  // cannot serve, and a key without a text value. The texts carry their terminator, so the first
  // path of 28 characters is given 29 bytes.
  const struct {
    const char* what;
    DWORD type;
    std::string value;
    HRESULT expected;
  } cases[] = {
      {"a file that is gone", REG_SZ, std::string("/nonexistent/lxtestserver.so", 29), CO_E_DLLNOTFOUND},
      {"a relative path", REG_SZ, relative + '\0', CO_E_DLLNOTFOUND},
      {"an empty path", REG_SZ, std::string(1, '\0'), CO_E_DLLNOTFOUND},
      {"a folder", REG_SZ, mEnvironment.Config().Path() + '\0', CO_E_DLLNOTFOUND},
      {"a file that is no module", REG_SZ, mEnvironment.Config().File("not-a-module.so") + '\0',
       CO_E_ERRORINDLL},
      {"a library that is no server", REG_SZ, std::string(LX_NOT_A_SERVER) + '\0', CO_E_ERRORINDLL},
      {"a value that is no text", REG_DWORD, std::string(4, '\x01'), REGDB_E_CLASSNOTREG},
      {"a server key without a value", REG_NONE, "", REGDB_E_CLASSNOTREG},
  };
  for (const auto& c : cases) {
    WriteServer(kForeignClass, c.type, c.value);
    EXPECT_EQ(CreateResult(kForeignClass), c.expected) << c.what;
  }
}

TEST_F(InprocServerTest, ThreadsCreatingAtOnceShareOneModule) {
  ASSERT_EQ(Regsvr({LX_TEST_SERVER}), 0);
  constexpr int kThreads = 8;
  // Sized before the threads start: each thread writes only its own element, so no lock is needed.
  std::vector<ILxTestObject*> objects(kThreads, nullptr);
  std::vector<HRESULT> results(kThreads, E_FAIL);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // No thread passes before all 8 have arrived, which makes the creations overlap.
      start.arrive_and_wait();
      results[i] = Create(CLSID_LxTestObject, &objects[i], IID_ILxTestObject);
    });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) {
    ASSERT_EQ(results[i], S_OK) << "thread " << i;
    LONG alive = 0;
    objects[i]->GetLiveObjects(&alive);
    // Nothing is released until every object has been asked, so all 8 are alive. With a second
    // copy of the module, each copy would count only its own objects and answer less than 8.
    EXPECT_EQ(alive, kThreads) << "every object counts in the same module";
  }
  for (ILxTestObject* object : objects) object->Release();
}

TEST_F(InprocServerTest, TheModuleExportsOnlyTheServerEntryPoints) {
  // RTLD_NOW resolves the module's function symbols at once, so an undefined one fails here and
  // not at a later call.
  void* module = dlopen(LX_TEST_SERVER, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  for (const char* entry :
       {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
    EXPECT_NE(dlsym(module, entry), nullptr) << entry;
  // lxtest::LiveObjects(), a function of the module's own.
  EXPECT_EQ(dlsym(module, "_ZN6lxtest11LiveObjectsEv"), nullptr);
}

TEST_F(InprocServerTest, BuiltInClassesComeBeforeTheRegistry) {
  ASSERT_EQ(Regsvr({LX_TEST_SERVER}), 0);
  // The registration above is valid and the module does know ILxTestObject, so S_OK would mean
  // that the registry was asked first.
  const StBuiltInClass standIn(CLSID_LxTestObject, [](IUnknown*, REFIID iid, void** object) {
    return CFakeObject::Make(iid, object);
  });
  EXPECT_EQ(CreateResult(CLSID_LxTestObject, IID_ILxTestObject), E_NOINTERFACE) << "the stand-in answered";
}

TEST_F(InprocServerTest, RegsvrRefusesWhatItCannotRegister) {
  mEnvironment.Config().Write("not-a-module.so", "text, not ELF");
  // Status 2 is decided from the arguments alone, before a module is looked at; status 1 means
  // that the module could not be loaded or lacks the entry point.
  const struct {
    std::vector<std::string> arguments;
    int expected;
  } cases[] = {
      {{}, 2},
      {{"-x", LX_TEST_SERVER}, 2},
      {{LX_TEST_SERVER, LX_TEST_SERVER}, 2},
      {{"/nonexistent/lxtestserver.so"}, 1},
      {{mEnvironment.Config().Path()}, 1},
      {{mEnvironment.Config().File("not-a-module.so")}, 1},
      {{LX_NOT_A_SERVER}, 1},
      {{"-u", LX_NOT_A_SERVER}, 1},
  };
  for (const auto& c : cases) {
    std::string command;
    for (const std::string& argument : c.arguments) command += " " + argument;
    EXPECT_EQ(Regsvr(c.arguments), c.expected) << "lx-regsvr" << command;
  }
  // Two of the refused command lines name a good module, so this shows that they registered
  // nothing on the way.
  EXPECT_EQ(DefaultText(ServerKey(CLSID_LxTestObject)), std::nullopt);
}

}  // namespace
