/*
 * Keeps the last error per thread, so one thread's failure does not overwrite another's, and
 * translates errno values into Windows codes for the file functions.
 */
#include "win32/Error.h"

#include <cerrno>

namespace {
thread_local DWORD sLastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return sLastError; }

void SetLastError(DWORD error) { sLastError = error; }

// Several errno values share a code, so the result cannot be mapped back; unlisted ones become
// ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT: return ERROR_HANDLE_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_GEN_FAILURE;
  }
}
