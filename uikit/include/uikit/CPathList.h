#pragma once
// The paths of a folder listing or of a drop. The list owns them: it deletes every path still
// listed when it is destroyed; LetLoose hands one over to the caller.
#include "enginebase/CPointerList.h"

class CPath;

class CPathList {
 public:
  CPathList() = default;
  CPathList(const CPathList&) = delete;
  CPathList& operator=(const CPathList&) = delete;
  ~CPathList();

  int GetPathCount() const { return mPaths.GetItemCount(); }
  // Null outside the list.
  CPath* GetPath(int index) const;
  // Removes the path from the list without deleting it.
  void LetLoose(CPath* path) { mPaths.Remove(path); }

  // Appends a folder, listed with everything in it, or a file.
  void Add(const char* path, bool isFolder);

 private:
  CPointerList mPaths;
};
