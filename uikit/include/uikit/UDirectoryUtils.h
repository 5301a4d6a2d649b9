#pragma once
// Folders: the application folder and creating folders with their parents. Folder texts end
// with '/'.
//
// The application folder holds the program's read-only resources. Files the program writes live
// in the data folder (GetDataFolder of the platform).
#include "mfc/CString.h"

class UDirectoryUtils {
 public:
  // The folder of the running executable; "" when it cannot be read.
  static CString GetAppDirectory();
  // The application folder + name + "/" (not created).
  static CString GetAppSubDirectory(const char* name);

  // True when the path is a folder that could be made the current folder. The current folder
  // itself is left alone: other threads rely on it.
  static bool Exist(const char* path);
  // Creates one folder; its parent must exist.
  static bool CreateDirectoryA(const char* path);
  // True when the folder exists or was created together with its missing parents. Trailing
  // '/' are ignored; a relative path needs its first folder to exist.
  static bool CreateDirectoryIfNotExist(const char* path);
  // Creates the folder part of a file path (everything before its last '/'); false for a path
  // without '/'.
  static bool EstablishPath(const char* filePath);
};
