/*
 * Cuts paths into folder, name and extension, and asks the file system whether files exist or are
 * the same one. The text functions treat a null path as an empty one and return through
 * ScratchText, so their results are scratch copies.
 */
#include "winkit/UFileUtils.h"

#include <sys/stat.h>

#include <string>

#include "ScratchText.h"
#include "win32/Error.h"
#include "win32/Files.h"

namespace {

// The C run time's split of a path: folder (with its '/'), file name, extension (with its '.').
struct PathParts {
  std::string folder;
  std::string name;
  std::string extension;
};

PathParts Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder: "/a.b/c" has no extension, while "/a/b.tar.gz"
  // splits into "b.tar" and ".gz".
  const std::size_t extensionStart = dot == std::string::npos || dot < nameStart ? path.size() : dot;
  return {path.substr(0, nameStart), path.substr(nameStart, extensionStart - nameStart),
          path.substr(extensionStart)};
}

std::string Text(const char* path) { return path ? path : ""; }

}  // namespace

char* UFileUtils::GetFileExtension(const char* path) {
  const std::string extension = Split(Text(path)).extension;
  return ScratchText(extension.empty() ? "" : extension.substr(1));
}

char* UFileUtils::GetFileNameOnly(const char* path) {
  const std::string text = Text(path);
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
  return ScratchText(text.substr(text.rfind('/') + 1));
}

char* UFileUtils::GetFileNameWithoutExtension(const char* path) { return ScratchText(Split(Text(path)).name); }

char* UFileUtils::GetPathOnly(const char* path) {
  const std::string text = Text(path);
  // Unlike PathParts::folder, the result drops the last slash: "/a/b.txt" gives "/a".
  return ScratchText(text.substr(0, text.rfind('/')));
}

char* UFileUtils::ReplaceExtension(const char* path, const char* ext) {
  const std::string text = Text(path);
  if (text.empty()) return ScratchText("");
  const PathParts parts = Split(text);
  const std::string extension = Text(ext);
  // The dot is optional: "mp4" and ".mp4" both turn "/a/b.avi" into "/a/b.mp4", and an empty ext
  // removes the extension.
  const std::string suffix = extension.empty() || extension.front() == '.' ? extension : "." + extension;
  return ScratchText(parts.folder + parts.name + suffix);
}

void UFileUtils::DeleteFileA(const char* path) { ::DeleteFileA(path); }

bool UFileUtils::FileExist(const char* path) {
  if (!path) return false;
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  // Just these two errors mean absence; a file that cannot be queried for another reason, such as
  // denied access, counts as existing.
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool UFileUtils::IsSameFile(const char* a, const char* b) {
  // Device and inode together identify a file, so two spellings of a path, or a link and its
  // target, compare equal.
  struct stat first {}, second {};
  return a && b && stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}
