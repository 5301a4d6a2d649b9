/*
 * Shows the open or save dialog and reads the chosen paths out of its buffer. The constructor
 * fills m_ofn with pointers into the object's own members, DoModal runs the dialog, and the path
 * getters then walk the buffer, which holds either one full path or a folder followed by file
 * names.
 */
#include "mfc/CFileDialog.h"

#include <cstdio>
#include <cstring>

#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"

namespace {

// A position is the buffer offset plus one, because offset 0 would otherwise look like the null
// that ends the walk.
POSITION ToPosition(std::size_t offset) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(offset) + 1); }
std::size_t ToOffset(POSITION position) { return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(position)) - 1; }

// The file's name: the path after its last folder separator.
const char* NameOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : m_ofn{}, mOpen(openFileDialog), mParent(parent), mDefaultExtension(defaultExtension) {
  if (filter) {
    mFilter = filter;
    for (char& c : mFilter)
      if (c == '|') c = '\0';
    // The list must end in two zeros. For "Text|*.txt" this one closes the last pattern and the
    // string's own terminator is the second.
    mFilter += '\0';
  }
  if (fileName) std::snprintf(mFileName, sizeof mFileName, "%s", fileName);
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFilter = filter ? mFilter.c_str() : nullptr;
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = mFileName;
  m_ofn.nMaxFile = sizeof mFileName;
  m_ofn.lpstrDefExt = defaultExtension ? static_cast<LPCSTR>(mDefaultExtension) : nullptr;
  m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
  CWnd* owner = mParent;
  if (!owner)
    if (CWinThread* thread = AfxGetThread()) owner = thread->m_pMainWnd;
  m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  const BOOL chosen = mOpen ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  // A cancelled dialog and a failed one both answer IDCANCEL.
  return chosen ? IDOK : IDCANCEL;
}

bool CFileDialog::IsMultiple() const {
  // The flag alone isn't enough: with a single file chosen the buffer holds one full path and no
  // second string.
  return (m_ofn.Flags & OFN_ALLOWMULTISELECT) && *At(0) && *At(std::strlen(At(0)) + 1);
}

CString CFileDialog::GetPathName() const {
  POSITION position = GetStartPosition();
  return position ? GetNextPathName(position) : CString();
}

// The temporary path lives until the returned string has been built from the pointer into it.
CString CFileDialog::GetFileName() const { return NameOf(GetPathName()); }

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // "a.tar.gz" gives "gz", without the dot.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

POSITION CFileDialog::GetStartPosition() const {
  if (!*At(0)) return nullptr;
  return ToPosition(IsMultiple() ? std::strlen(At(0)) + 1 : 0);
}

CString CFileDialog::GetNextPathName(POSITION& position) const {
  if (!position) return CString();
  const std::size_t offset = ToOffset(position);
  const char* entry = At(offset);
  const std::size_t next = offset + std::strlen(entry) + 1;
  // With "/tmp", "a.c" and "b.c" in the buffer, the walk starts at offset 5 and goes on at 5 + 3 +
  // 1 = 9; the empty string at 13 ends it.
  position = IsMultiple() && *At(next) ? ToPosition(next) : nullptr;
  if (!IsMultiple()) return entry;
  const CString folder = At(0);
  // A root folder "/" already ends in a separator, so it gives "/a.c" and not "//a.c".
  return folder + (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == '/' ? "" : "/") + entry;
}
