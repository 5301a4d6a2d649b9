#pragma once
// Test fixtures: a temporary folder, and an environment whose per-user and application folders
// are temporary, so tests never touch the real settings of the machine.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/lx-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = std::string(made ? made : "/tmp") + "/";
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
  }

  const std::string& Path() const { return mPath; }
  std::string File(const std::string& name) const { return mPath + name; }

  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(File(name), std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

 private:
  std::string mPath;
};

// Sets an environment variable for the lifetime of the object (null unsets it).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : mName(name) {
    if (const char* old = getenv(name)) mOld = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() { mOld ? setenv(mName.c_str(), mOld->c_str(), 1) : unsetenv(mName.c_str()); }

 private:
  std::string mName;
  std::optional<std::string> mOld;
};

// XDG_CONFIG_HOME and LX_APP_DIR in temporary folders: the registry and the data folder live in
// Config(), the application folder is App().
class TestEnvironment {
 public:
  TestEnvironment()
      : mConfigVariable("XDG_CONFIG_HOME", mConfig.Path().c_str()),
        mAppVariable("LX_APP_DIR", mApp.Path().c_str()) {}

  const TempFolder& Config() const { return mConfig; }
  const TempFolder& App() const { return mApp; }
  std::string MakerFolder() const { return mConfig.Path() + "Zelkin/"; }
  std::string DataFolder() const { return MakerFolder() + "Lustrex/"; }

 private:
  TempFolder mConfig;
  TempFolder mApp;
  ScopedEnvironment mConfigVariable;
  ScopedEnvironment mAppVariable;
};
