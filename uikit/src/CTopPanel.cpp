/*
 * Gives a panel the New, Open, Save and Save As commands for the object that GetObject supplies.
 * mFilePath names its current file, and an empty path means that it has none yet. Open and both
 * saves end in LoadData or SaveData, which skip the file when there is no object. New, Open and
 * Save As broadcast kTopPanelChangedMessage.
 */
#include "uikit/CTopPanel.h"

#include "enginebase/CPersistObject.h"
#include "mfc/StandardIds.h"
#include "uikit/CFilePrompter.h"
#include "uikit/UPersistUtils.h"

BEGIN_MESSAGE_MAP(CTopPanel, CPanel)
ON_COMMAND(ID_FILE_NEW, &CTopPanel::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CTopPanel::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE, &CTopPanel::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CTopPanel::OnFileSaveAs)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CTopPanel::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CTopPanel::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CTopPanel::OnUpdateFileCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CTopPanel::OnUpdateFileCommand)
END_MESSAGE_MAP()

CTopPanel::CTopPanel(UINT templateId, CWnd* parent) : CPanel(templateId, parent) {}

void CTopPanel::SaveData() {
  if (CPersistObject* object = GetObject()) UPersistUtils::Save(mFilePath, *object);
}

void CTopPanel::LoadData() {
  if (CPersistObject* object = GetObject()) UPersistUtils::Load(mFilePath, *object);
}

void CTopPanel::LoadData(const char* path) {
  // The path is set first, because the LoadData without arguments reads from it. Listeners are
  // told last, when the object and the panel already show the new file.
  mFilePath = path;
  LoadData();
  Refresh();
  Broadcast(kTopPanelChangedMessage, nullptr, nullptr);
}

void CTopPanel::OnFileNew() {
  if (CPersistObject* object = GetObject()) object->Clean();
  mFilePath.Empty();
  Broadcast(kTopPanelChangedMessage, nullptr, nullptr);
}

// Writes path only after the user has confirmed. OnFileSaveAs relies on this when it passes
// mFilePath itself: cancelling keeps the current file.
bool CTopPanel::Choose(bool save, CString& path) {
  CFilePrompter prompter;
  prompter.AddFilter(mFilterPattern, mFilterText);
  if (!(save ? prompter.PromptSaveAs() : prompter.PromptOpen(false))) return false;
  path = prompter.GetFile(0);
  return true;
}

void CTopPanel::OnFileOpen() {
  CString path;
  if (Choose(false, path)) LoadData(path);
}

void CTopPanel::OnFileSave() {
  // After New the path is empty, so the first save asks for a name. Later saves go straight to the
  // file and send no broadcast, as the path stays the same.
  if (mFilePath.IsEmpty())
    OnFileSaveAs();
  else
    SaveData();
}

void CTopPanel::OnFileSaveAs() {
  if (!Choose(true, mFilePath)) return;
  SaveData();
  Broadcast(kTopPanelChangedMessage, nullptr, nullptr);
}
