/*
 * Keeps a directory path in a file object and in an entry field in step. Typed text and a chosen
 * folder both go through EnterFilePath into the file object, and a change of that object comes
 * back through Respond to the controls. Methods that need a file return early until SetFile has
 * given one.
 */
#include "mediaui/CDirectoryPathController.h"

#include "mediadata/CPersistFile.h"
#include "mediaui/UPathPrompts.h"
#include "mfc/CButton.h"
#include "uikit/CEntryField.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWindowsUtils.h"

CDirectoryPathController::CDirectoryPathController(bool open) : mOpen(open) {}

void CDirectoryPathController::SetControls(CEntryField* entry, CButton* browse, CButton* explore) {
  WatchEntry(mEntry, entry, [this] { EnterFilePath(); });
  mBrowse = browse;
  mExplore = explore;
}

void CDirectoryPathController::SetFile(CPersistFile* file) { Bind(mFile, file); }

void CDirectoryPathController::ReflectFilePath() {
  if (!mFile.Get()) return;
  const CString& path = mFile.Get()->GetFilePath();
  if (mEntry) UWindowsUtils::SetWindowTextA(mEntry, path);
  // Explore is available just while there is a path to open.
  UWindowsUtils::EnableWindow(mExplore, !path.IsEmpty());
}

void CDirectoryPathController::EnterFilePath() {
  if (!mEntry || !mFile.Get()) return;
  CString path = TextOf(mEntry);
  // A directory path ends with a slash: "C:/out" is stored as "C:/out/", while an empty path stays
  // empty.
  if (!path.IsEmpty() && path.Right(1) != "/") path += "/";
  mFile.Get()->SetFilePath(path);
  // Writes the path back so that the entry shows the added slash.
  ReflectFilePath();
}

void CDirectoryPathController::PromptFilePath() {
  if (!mEntry || !mFile.Get()) return;
  CString folder;
  if (!UPathPrompts::PromptFolder(mOpen, mFile.Get()->GetFilePath(), folder)) return;
  // The folder passes through the entry, so it is completed and stored exactly like typed text.
  mEntry->SetWindowText(folder);
  EnterFilePath();
}

void CDirectoryPathController::BrowseDirectory() {
  if (mFile.Get()) UShellUtils::Open(mFile.Get()->GetFilePath());
}

void CDirectoryPathController::Enable() {
  EnableControls({mEntry, mBrowse, mExplore}, true);
  // Comes last because the line above enables Explore too, whatever the path is.
  Refresh();
}

void CDirectoryPathController::Disable() { EnableControls({mEntry, mBrowse, mExplore}, false); }

bool CDirectoryPathController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kPersistFileFilePathCode && mFile.IsSentBy(sender)) {
    ReflectFilePath();
    return true;
  }
  return CSettingsController::Respond(code, sender, value1, value2);
}
