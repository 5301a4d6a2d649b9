#pragma once
// The paths of a shell drop, in drop order: files, and folders listed with everything in them.
// A dropped link to a folder is followed; links inside it are not (see CDirectoryPath). The drop
// handle stays the caller's to release.
#include "uikit/CPathList.h"
#include "win32/Shell.h"

class CPath;

class CDropFileList {
 public:
  explicit CDropFileList(HDROP drop);
  CDropFileList(const CDropFileList&) = delete;
  CDropFileList& operator=(const CDropFileList&) = delete;
  virtual ~CDropFileList() = default;

  // Appends the paths of a drop; names that cannot be read are skipped.
  void Populate(HDROP drop);

  int GetPathCount() const { return mPaths.GetPathCount(); }
  CPath* GetPath(int index) const { return mPaths.GetPath(index); }
  void LetLoose(CPath* path) { mPaths.LetLoose(path); }

 private:
  CPathList mPaths;
};
