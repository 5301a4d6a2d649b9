/*
 * Owns a list of file and directory entries: Add creates them, GetPath lends them out, and the
 * pointers it returns die with the list.
 */
#include "uikit/CPathList.h"

#include "uikit/CDirectoryPath.h"
#include "uikit/CFilePath.h"

CPathList::~CPathList() {
  for (int i = 0; i < mPaths.GetItemCount(); ++i) delete static_cast<CPath*>(mPaths.GetAt(i));
}

CPath* CPathList::GetPath(int index) const { return static_cast<CPath*>(mPaths.GetAt(index)); }

void CPathList::Add(const char* path, bool isFolder) {
  if (!isFolder) {
    mPaths.Add(new CFilePath(path));
    return;
  }
  auto* folder = new CDirectoryPath(CString(path) + "/");
  folder->Populate();
  mPaths.Add(folder);
}
