/*
 * Asks for a folder with the shell's browse dialog and keeps the chosen path in mPath.
 * PromptSaveAs and PromptOpen differ only in whether the dialog offers its new-folder button.
 * Prompt returns false and leaves mPath as it was after a cancel or when the choice has no file
 * system path.
 */
#include "uikit/CDirectoryPrompter.h"

#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"
#include "win32/CommonDialogs.h"

bool CDirectoryPrompter::PromptSaveAs() {
  EnableCreate(true);
  return Prompt();
}

bool CDirectoryPrompter::PromptOpen() {
  EnableCreate(false);
  return Prompt();
}

int CDirectoryPrompter::SelectDefault(HWND dialog, UINT message, LPARAM, LPARAM prompter) {
  const CString& path = reinterpret_cast<const CDirectoryPrompter*>(prompter)->mDefaultPath;
  // The dialog takes a selection only once it is initialized; TRUE tells it that the last argument
  // is a path string, not an item list.
  if (message == BFFM_INITIALIZED && !path.IsEmpty())
    SendMessage(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)));
  return 0;
}

bool CDirectoryPrompter::Prompt() {
  char name[MAX_PATH] = "";
  BROWSEINFOA request{};
  CWinThread* thread = AfxGetThread();
  request.hwndOwner = thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
  request.pszDisplayName = name;
  request.lpszTitle = mTitle.IsEmpty() ? "Browse..." : static_cast<LPCSTR>(mTitle);
  request.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_VALIDATE | BIF_NEWDIALOGSTYLE |
                    (mCreate ? 0 : BIF_NONEWFOLDERBUTTON);
  request.lpfn = &CDirectoryPrompter::SelectDefault;
  request.lParam = reinterpret_cast<LPARAM>(this);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&request);
  if (!chosen) return false;
  char path[MAX_PATH];
  const bool read = SHGetPathFromIDListA(chosen, path);
  // The shell allocated the item list for the caller, so it is freed whether or not a path could
  // be read.
  ILFree(chosen);
  if (read) mPath = path;
  return read;
}
