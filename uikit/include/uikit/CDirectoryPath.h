#pragma once
// A folder and the paths it holds. The path ends with '/', since listed names are appended to it.
//
// A listing descends into every subfolder, listing all of a subfolder's entries whatever
// extension the top level asked for. It does not follow links to folders, so a link back into
// the tree cannot make it recurse without end.
#include "uikit/CPath.h"
#include "uikit/CPathList.h"

class CDirectoryPath : public CPath {
 public:
  using CPath::CPath;
  using CPath::IsDir;

  bool IsDir() const override { return true; }

  // Appends every entry of the folder, in the order of their names.
  void Populate();
  // Appends the entries whose names end in "." + extension, in either case ("CLIP.AVI" for
  // "avi"); a matching folder is listed with everything in it.
  void Populate(const char* extension);

  int GetPathCount() const { return mPaths.GetPathCount(); }
  CPath* GetPath(int index) const { return mPaths.GetPath(index); }
  void LetLoose(CPath* path) { mPaths.LetLoose(path); }

 private:
  void List(const CString& pattern);

  CPathList mPaths;
};
