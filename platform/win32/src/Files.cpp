/*
 * Offers Windows file calls over their POSIX counterparts, turning errno into the thread's last
 * error on failure.
 */
#include "win32/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win32/Error.h"

DWORD GetFileAttributesA(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat link {};
  // lstat looks at the link itself, so a link is flagged as one; the later stat adds the directory
  // flag when its target is a folder.
  if (lstat(path, &link) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  struct stat target = link;
  if (S_ISLNK(link.st_mode)) {
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (stat(path, &target) != 0) target = link;  // a dangling link is still a file of its own
  }
  if (S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // FILE_ATTRIBUTE_NORMAL stands alone, so it is returned just when no other flag was set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || unlink(path) != 0) {
    SetLastError(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPVOID) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(path, 0777) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
