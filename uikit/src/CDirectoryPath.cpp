/*
 * Lists the entries of one folder into mPaths, each with a flag telling whether it is a folder.
 * Both Populate forms only build a search pattern, and List runs it; entry names are joined
 * straight onto GetFilePath(), so that path has to end in a separator.
 */
#include "uikit/CDirectoryPath.h"

#include <cstring>

#include "win32/Files.h"

namespace {

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Entries that vanished before they could be examined, and links to folders, are not listed.
bool IsListed(DWORD attributes) {
  // Both bits must be set to reject an entry: a plain folder still passes, and so does a file that
  // is a reparse point.
  constexpr DWORD kFolderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kFolderLink) != kFolderLink;
}

}  // namespace

void CDirectoryPath::Populate() { List(GetFilePath() + "*.*"); }

void CDirectoryPath::Populate(const char* extension) { List(GetFilePath() + "*." + extension); }

void CDirectoryPath::List(const CString& pattern) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA(pattern, &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!IsDotEntry(entry.cFileName) && IsListed(entry.dwFileAttributes))
      mPaths.Add(GetFilePath() + entry.cFileName,
                 entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}
