#pragma once
// The desktop's dialog to open or to save files, as the class library offers it: the request
// (m_ofn) made from the constructor's arguments and open to the caller's own settings before
// DoModal (its title, the filter chosen at first, a larger name buffer for many files), then the
// chosen path, or the paths of a multiple selection in order. The owner is the parent given,
// else the thread's main window. UI thread only.
#include <cstdint>
#include <string>

#include "mfc/CString.h"
#include "win32/CommonDialogs.h"
#include "win32/Files.h"

class CWnd;

// A place in the chosen files; null after the last.
struct SPosition;
using POSITION = SPosition*;

class CFileDialog {
 public:
  // `filter` is description|pattern pairs, each part ended by '|' ("Videos (*.avi)|*.avi||"), or
  // null for none; `fileName` starts the name field.
  explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                       CWnd* parent = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;
  virtual ~CFileDialog() = default;

  // IDOK when the user chose, else IDCANCEL; CommDlgExtendedError tells a failure from a cancel.
  virtual INT_PTR DoModal();

  // The chosen file (the first of several), its name and its extension (after the last dot of
  // the name, empty without one).
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  // The chosen files one after another: GetNextPathName gives the path at the position and moves
  // it on.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;

  OPENFILENAMEA m_ofn;

 private:
  // Whether the name buffer holds a multiple selection: the folder, then each name.
  bool IsMultiple() const;
  // The text at the offset of the name buffer.
  const char* At(std::size_t offset) const { return m_ofn.lpstrFile + offset; }

  const bool mOpen;
  CWnd* const mParent;
  std::string mFilter;  // description NUL pattern NUL ... NUL
  CString mDefaultExtension;
  char mFileName[MAX_PATH] = "";  // the name buffer unless the caller gives its own
};
