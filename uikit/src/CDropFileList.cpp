/*
 * Adds the files and folders of a shell drop to mPaths, each with a flag for folders, and skips
 * names that cannot be read. Populate does not finish the drop, so the handle stays with the
 * caller.
 */
#include "uikit/CDropFileList.h"

#include <string>

#include "uikit/CPath.h"

namespace {

constexpr UINT kCountIndex = 0xFFFFFFFF;

// The name at the index, or "" when it cannot be read.
std::string DroppedName(HDROP drop, UINT index) {
  const UINT length = DragQueryFileA(drop, index, nullptr, 0);
  if (length == 0) return "";
  // The queried length leaves out the terminator: a name of 5 characters needs a buffer of 6, and
  // the resize below drops the extra one.
  std::string name(length + 1, '\0');
  if (DragQueryFileA(drop, index, name.data(), length + 1) != length) return "";
  name.resize(length);
  return name;
}

}  // namespace

CDropFileList::CDropFileList(HDROP drop) { Populate(drop); }

void CDropFileList::Populate(HDROP drop) {
  const UINT count = DragQueryFileA(drop, kCountIndex, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const std::string name = DroppedName(drop, i);
    if (!name.empty()) mPaths.Add(name.c_str(), CPath::IsDir(name.c_str()));
  }
}
