#pragma once
// A library loaded at run time on first use, and freed with its holder.
#include <string>

#include "win32/Module.h"

class CLibrary {
 public:
  CLibrary() = default;
  explicit CLibrary(const char* path);
  CLibrary(const CLibrary&) = delete;
  CLibrary& operator=(const CLibrary&) = delete;
  virtual ~CLibrary();

  // Sets the library's file name (any length; nothing is cut).
  void Load(const char* path);

  // Loads the library on the first call only, even when that fails; true while it is loaded.
  virtual bool LoadLibraryA();

  // Scratch copy of the file name.
  char* GetFilePath() const;

 protected:
  // For subclasses that look up the library's functions.
  HMODULE GetModule() const { return mModule; }
  bool IsLoaded() const { return reinterpret_cast<ULONG_PTR>(mModule) > 32; }

 private:
  std::string mPath;
  HMODULE mModule = nullptr;
  bool mTried = false;
};
