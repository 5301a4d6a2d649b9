/*
 * Keeps a path entry field and its buttons in step with a CPersistFile. Typed text goes through
 * EnterFilePath into the file, and the file's change message comes back through Respond to
 * ReflectFilePath. Browsing writes the chosen path into the field and then takes the same route as
 * typing.
 */
#include "mediaui/CFilePathController.h"

#include "mediadata/CMediaInfo.h"
#include "mediadata/CPersistFile.h"
#include "mediaui/UPathPrompts.h"
#include "mfc/CButton.h"
#include "uikit/CEntryField.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistry.h"
#include "uikit/UFilePrompterTypes.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWindowsUtils.h"

CFilePathController::CFilePathController(bool open) : mOpen(open) {}

void CFilePathController::SetControls(CEntryField* entry, CButton* browse, CButton* explore, CButton* play) {
  WatchEntry(mEntry, entry, [this] { EnterFilePath(); });
  mBrowse = browse;
  mExplore = explore;
  mPlay = play;
}

void CFilePathController::SetFile(CPersistFile* file) { Bind(mFile, file); }

void CFilePathController::ReflectFilePath() {
  if (!mEntry || !mFile.Get()) return;
  const CString& path = mFile.Get()->GetFilePath();
  UWindowsUtils::SetWindowTextA(mEntry, path);
  // Without a path there is nothing to explore or play.
  UWindowsUtils::EnableWindow(mExplore, !path.IsEmpty());
  UWindowsUtils::EnableWindow(mPlay, !path.IsEmpty());
}

void CFilePathController::EnterFilePath() {
  if (!mEntry || !mFile.Get()) return;
  // When the file refuses the path, the field is filled again from the file, so it does not keep
  // text that was not accepted.
  SnapBackUnless(mFile.Get()->SetFilePath(TextOf(mEntry)), [this] { ReflectFilePath(); });
}

void CFilePathController::PromptFilePath() {
  if (!mEntry || !mFile.Get()) return;
  CString chosen;
  if (mIsDirectory) {
    // Cancelling either prompt returns early and leaves field and file as they were.
    if (!UPathPrompts::PromptFolder(mOpen, mFile.Get()->GetFilePath(), chosen)) return;
  } else {
    // CMediaBatchListControl::Add uses the same two strings, so both prompts share what is stored
    // there.
    CRegistry remembered("Open", "File Type");
    CFilePrompter prompter(&remembered);
    FillPrompter(&prompter);
    prompter.SetDefault(mFile.Get()->GetFilePath());
    if (!(mOpen ? prompter.PromptOpen(false) : prompter.PromptSaveAs())) return;
    chosen = prompter.GetFile(0);
  }
  mEntry->SetWindowText(chosen);
  EnterFilePath();
}

void CFilePathController::FillPrompter(CFilePrompter* prompter) {
  if (mOpen) {
    UFilePrompterTypes::FillOpenPrompter(prompter, mMediaType, mMediaType);
    return;
  }
  // Without media info the save prompt assumes an AVI container.
  UFilePrompterTypes::FillSavePrompter(prompter, mMediaType,
                                       mMediaInfo ? mMediaInfo->GetSplitterType() : kSplitterAvi);
}

void CFilePathController::OpenFile() {
  if (mFile.Get()) UShellUtils::Open(mFile.Get()->GetFilePath());
}

void CFilePathController::OpenFolder() {
  if (mFile.Get()) UShellUtils::Open(mFile.Get()->GetPathOnly());
}

void CFilePathController::Enable() {
  // The explore and play buttons are left out because their state depends on the path, which
  // ReflectFilePath handles.
  EnableControls({mEntry, mBrowse}, true);
  Refresh();
}

void CFilePathController::Disable() { EnableControls({mEntry, mBrowse}, false); }

bool CFilePathController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // The sender is checked too, since another file can send the same code.
  if (code == kPersistFileFilePathCode && mFile.IsSentBy(sender)) {
    ReflectFilePath();
    return true;
  }
  return CSettingsController::Respond(code, sender, value1, value2);
}

// An empty file name clears ok, but ok is never set to true here, so the caller must start with
// true. With no file bound the text is empty and ok stays unchanged.
char* CFilePathController::GetText(bool& ok) {
  if (!mFile.Get()) return Scratch("");
  const CString name = mFile.Get()->GetFileNameOnly();
  if (name.IsEmpty()) ok = false;
  return Scratch(name);
}
