/*
 * Reads whole files up to a size limit, and rewrites a file so that its name leads to either the
 * old content or the complete new one. RewriteFile locks the target's folder, reads the current
 * content, passes it to the caller's edit and has Replace write a temporary file beside the target
 * and rename it into place. The lock spans all these steps, so two rewrites in one folder cannot
 * lose each other's changes. Failures return false with the reason in the last error.
 */
#include "win32/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "win32/Error.h"

namespace {

// Serves as the read buffer's size and the largest single write, so a 40000-byte file reaches the
// write hook at 16384, 32768 and 40000 when no write falls short.
constexpr std::size_t kBlockSize = 16384;

std::atomic<AtomicWriteHook> sWriteHook{nullptr};
std::atomic<FileReadHook> sReadHook{nullptr};

// Must run before another call changes errno. In `return Fail()` it does so ahead of the
// destructors that close local descriptors.
bool Fail() {
  SetLastError(ErrorFromErrno(errno));
  return false;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : mFd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (mFd >= 0) close(mFd);
  }
  int Get() const { return mFd; }
  // Hands the descriptor to the caller, so that Replace can check the result of close without the
  // destructor closing the number a second time.
  int Release() {
    const int fd = mFd;
    mFd = -1;
    return fd;
  }

 private:
  int mFd;
};

// The folders whose lock this thread holds, innermost last.
thread_local std::vector<std::string> tHeldFolders;

// Records a folder for as long as its lock is held. An empty name stands for a nested rewrite that
// took no lock, and is neither pushed nor popped.
class StHeldFolder {
 public:
  explicit StHeldFolder(std::string folder) : mFolder(std::move(folder)) {
    if (!mFolder.empty()) tHeldFolders.push_back(mFolder);
  }
  ~StHeldFolder() {
    if (!mFolder.empty()) tHeldFolders.pop_back();
  }
  StHeldFolder(const StHeldFolder&) = delete;
  StHeldFolder& operator=(const StHeldFolder&) = delete;

 private:
  std::string mFolder;
};

// A link is written through to its target, so that a linked settings file stays linked.
std::string ResolveLink(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Gives "." for "a.ini", "/" for "/a.ini" and "/etc" for "/etc/a.ini", so the result can be opened
// as a directory in each case.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Turns "/etc/a.ini" into "/etc/.a.ini.lx-new". Staying in the same folder keeps the rename within
// one file system; the name is fixed, so the folder lock is what keeps two writers apart.
std::string TemporaryPathFor(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + "." + path.substr(name) + ".lx-new";
}

bool WriteAll(int fd, const std::string& content) {
  const AtomicWriteHook hook = sWriteHook.load(std::memory_order_acquire);
  std::size_t written = 0;
  // A write may take fewer bytes than offered, so the loop goes on from what was accepted. Empty
  // content writes nothing and never reaches the hook.
  while (written < content.size()) {
    const std::size_t block = std::min(kBlockSize, content.size() - written);
    const ssize_t n = write(fd, content.data() + written, block);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
    if (hook) hook(written, content.size());
  }
  return true;
}

// Writes the temporary file and renames it over the target; the folder lock is held by the caller.
bool Replace(const std::string& target, int folderFd, unsigned mode, const std::string& content) {
  const std::string temporary = TemporaryPathFor(target);
  // O_TRUNC clears a temporary file left by an interrupted run.
  Descriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  if (file.Get() < 0) return Fail();
  struct stat old {};
  // The order matters: an existing target's permissions are copied first, and the data is synced
  // before the rename so that a crash cannot leave the name on unwritten content. The close is
  // checked too, since it can report a late write error.
  const bool ok = (stat(target.c_str(), &old) != 0 || fchmod(file.Get(), old.st_mode & 07777) == 0) &&
                  WriteAll(file.Get(), content) && fsync(file.Get()) == 0 &&
                  close(file.Release()) == 0 && rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    // The unlink can overwrite errno, which must still name the step that failed.
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return Fail();
  }
  // Syncing the folder makes the rename itself durable.
  fsync(folderFd);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& content, std::size_t limit) {
  if (const FileReadHook hook = sReadHook.load(std::memory_order_acquire)) hook(path);
  Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return Fail();
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) return Fail();
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  // Content is left untouched if the file cannot be opened or is too large at the start; a failure
  // after this point leaves what was read so far.
  content.clear();
  char buffer[kBlockSize];
  for (;;) {
    const ssize_t n = read(file.Get(), buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail();
    }
    // The content never exceeds the limit, so this subtraction cannot wrap. With a limit of 100
    // and 90 bytes held, a read of 20 is refused.
    if (static_cast<std::size_t>(n) > limit - content.size()) {  // grew while it was read
      SetLastError(ERROR_FILE_TOO_LARGE);
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

bool RewriteFile(const std::string& path, unsigned newFileMode,
                 const std::function<bool(std::string&)>& edit,
                 const std::function<void(const struct stat&)>& replaced) {
  const std::string target = ResolveLink(path);
  const std::string folderPath = FolderOf(target);
  // The folder is locked rather than the file, because the rename puts a different file under the
  // name and a lock on the old one would no longer guard it.
  Descriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) return Fail();
  // A rewrite inside another one's edit (a second file of the folder) has the lock already: a
  // second lock of the folder would wait for the first for good.
  const bool held = std::find(tHeldFolders.begin(), tHeldFolders.end(), folderPath) != tHeldFolders.end();
  if (!held)
    while (flock(folder.Get(), LOCK_EX) != 0)
      if (errno != EINTR) return Fail();
  // Declared after the folder's descriptor, so the record is dropped before the descriptor closes
  // and the lock goes.
  const StHeldFolder holding(held ? std::string() : folderPath);
  std::string content;
  if (!ReadWholeFile(target, content)) {
    // A missing file is edited as empty content, which is how a new one gets created.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    content.clear();
  }
  // An edit that answers false wants no change: nothing is written and the call still succeeds.
  if (!edit(content)) return true;
  if (!Replace(target, folder.Get(), newFileMode, content)) return false;
  struct stat written {};
  // Called with the lock still held, so the details describe the file just written and not a later
  // rewrite under the same lock.
  if (replaced && stat(target.c_str(), &written) == 0) replaced(written);
  return true;
}

void SetAtomicWriteHook(AtomicWriteHook hook) { sWriteHook.store(hook, std::memory_order_release); }

void SetFileReadHook(FileReadHook hook) { sReadHook.store(hook, std::memory_order_release); }
