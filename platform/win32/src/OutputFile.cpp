#include "win32/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The regular file that `path` names and the name to remove it by: the path itself, or, when it
// is a link, the file the link resolves to (the link stays). False for anything else.
bool RegularTarget(const std::string& path, std::string* name, struct stat* status) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) return false;
  if (S_ISREG(link.st_mode)) {
    *name = path;
    *status = link;
    return true;
  }
  if (!S_ISLNK(link.st_mode) || stat(path.c_str(), status) != 0 || !S_ISREG(status->st_mode)) return false;
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return false;
  *name = resolved;
  return true;
}

}  // namespace

COutputFile::~COutputFile() { Close(); }

void COutputFile::RemoveOld(const char* path) {
  struct stat status {};
  if (path && lstat(path, &status) == 0 && S_ISREG(status.st_mode)) unlink(path);
}

void COutputFile::RemoveUnfinished(const char* path) {
  std::string name;
  struct stat status {};
  if (path && RegularTarget(path, &name, &status)) unlink(name.c_str());
}

int COutputFile::Open(const std::string& path) {
  Close();
  // Without O_NONBLOCK, opening a FIFO waits for a reader, and the graph's start with it.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (file < 0) return errno;
  if (fstat(file, &mStatus) != 0 || fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(file);
    return error;
  }
  mFile = file;
  mPath = path;
  mRegular = S_ISREG(mStatus.st_mode);
  return 0;
}

int COutputFile::CheckLinked() const {
  struct stat status {};
  if (!mRegular || mFile < 0 || fstat(mFile, &status) != 0) return 0;
  return status.st_nlink == 0 ? ENOENT : 0;
}

int COutputFile::Finish() {
  if (mFile < 0) return EBADF;
  int error = mRegular && fsync(mFile) != 0 ? errno : 0;
  if (close(mFile) != 0 && !error) error = errno;
  mFile = -1;
  // A finished file is the user's: nothing discards it any more.
  if (!error) mRegular = false;
  return error;
}

void COutputFile::Close() {
  if (mFile >= 0) close(mFile);
  mFile = -1;
}

void COutputFile::Discard() {
  Close();
  if (!mRegular) return;
  // Only while the path still names the file this object wrote: not one put there since.
  std::string name;
  struct stat status {};
  if (RegularTarget(mPath, &name, &status) && status.st_dev == mStatus.st_dev && status.st_ino == mStatus.st_ino)
    unlink(name.c_str());
  mRegular = false;
}
