/*
 * Tells whether a path is a directory; one whose attributes can't be read is not.
 */
#include "uikit/CPath.h"

#include "win32/Files.h"

bool CPath::IsDir(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
