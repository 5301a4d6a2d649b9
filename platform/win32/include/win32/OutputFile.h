#pragma once
// The file a conversion writes, where the user named it. On Linux that path may name something
// that is no regular file: a FIFO, a device, a symbolic link. A FIFO or a device is written in
// place, a link is written through; only a regular file is ever removed, and only the one this
// program wrote, so a failed or unfinished run never destroys a device node, a FIFO, a link or
// someone else's file.
#include <sys/stat.h>

#include <string>

class COutputFile {
 public:
  COutputFile() = default;
  COutputFile(const COutputFile&) = delete;
  COutputFile& operator=(const COutputFile&) = delete;
  // Closes; removes nothing.
  ~COutputFile();

  // Before a new output is written: removes what an earlier run left at `path` when lstat says it
  // is a regular file. A link, a FIFO, a device or a folder stays as it is.
  static void RemoveOld(const char* path);
  // After a run that did not finish: removes the regular file that `path` names, through a link
  // as well (the link itself stays). A FIFO, a device or a folder stays.
  static void RemoveUnfinished(const char* path);

  // Opens `path` for writing: a regular file (or the one a link names) is created or truncated, a
  // FIFO or a device is opened in place. A FIFO that nobody reads fails at once (ENXIO) instead of
  // waiting for a reader. 0, or the errno of the failure.
  int Open(const std::string& path);
  int Descriptor() const { return mFile; }
  bool IsOpen() const { return mFile >= 0; }
  // Before a run completes: 0 while the file still has a name; ENOENT once it has none left (it,
  // or the folder it was in, was removed while it was written).
  int CheckLinked() const;
  // Puts a regular file's bytes on the disk, then closes: 0, and the file is finished (no Discard
  // removes it), or the errno of the failure (closed all the same, and still discarded).
  int Finish();
  void Close();
  // Closes, and removes the file, unless it was finished, when it is the regular file that the
  // path still names (through a link as well).
  void Discard();

 private:
  std::string mPath;
  int mFile = -1;
  bool mRegular = false;
  struct stat mStatus {};  // of the open file
};
