/*
 * Finds, tests and creates folders. EstablishPath strips the file name and hands the folder to
 * CreateDirectoryIfNotExist, which works up to an existing ancestor and creates the missing levels
 * on the way back.
 */
#include "uikit/UDirectoryUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "win32/Files.h"
#include "win32/Folders.h"

namespace {

// The folder part of a path: before its last '/', "/" for a path just below the root, nothing
// for a path without '/'.
std::optional<std::string> ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

CString UDirectoryUtils::GetAppDirectory() { return GetApplicationFolder().c_str(); }

CString UDirectoryUtils::GetAppSubDirectory(const char* name) {
  return GetAppDirectory() + name + "/";
}

// A folder that exists but may not be entered counts as missing, because of the X_OK test.
bool UDirectoryUtils::Exist(const char* path) {
  struct stat info {};
  return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode) && access(path, X_OK) == 0;
}

bool UDirectoryUtils::CreateDirectoryA(const char* path) {
  // The :: reaches the Win32 function that this member's name hides.
  return ::CreateDirectoryA(path, nullptr);
}

bool UDirectoryUtils::CreateDirectoryIfNotExist(const char* path) {
  const std::string folder = WithoutTrailingSlashes(path ? path : "");
  if (Exist(folder.c_str())) return true;
  const std::optional<std::string> parent = ParentOf(folder);
  // With only "/a" present, "/a/b/c" recurses to "/a", then makes "/a/b" and "/a/b/c". A missing
  // name without a slash has no parent and ends in false.
  return parent && CreateDirectoryIfNotExist(parent->c_str()) && CreateDirectoryA(folder.c_str());
}

bool UDirectoryUtils::EstablishPath(const char* filePath) {
  // What follows the last slash is taken as a file name: "/a/b/f.txt" creates "/a/b" and leaves
  // the file alone.
  const std::optional<std::string> folder = ParentOf(filePath ? filePath : "");
  return folder && CreateDirectoryIfNotExist(folder->c_str());
}
