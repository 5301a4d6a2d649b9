#pragma once
// A panel that edits one persistent object and keeps it in a file of the binary form: the
// standard New, Open, Save and Save As commands, with one file filter. Subclasses give the object.
#include "uikit/CPanel.h"

class CCmdUI;
class CPersistObject;

constexpr LONG kTopPanelChangedMessage = 1222321;  // both pointers null

class CTopPanel : public CPanel {
 public:
  CTopPanel(UINT templateId, CWnd* parent = nullptr);

  // The object the panel edits; null in the base.
  virtual CPersistObject* GetObject() { return nullptr; }
  // Saves the object whole into the file path.
  virtual void SaveData();
  // Loads the object from the file path.
  virtual void LoadData();
  // Takes the path, loads, refreshes the controls and broadcasts kTopPanelChangedMessage.
  virtual void LoadData(const char* path);

  const CString& GetFilePath() const { return mFilePath; }

 protected:
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  // The commands keep their state.
  void OnUpdateFileCommand(CCmdUI* ui) {}

  DECLARE_MESSAGE_MAP()

 private:
  // The file chosen in the open or the save prompt with the panel's filter; false when cancelled,
  // with `path` untouched.
  bool Choose(bool save, CString& path);

  CString mFilePath;
  CString mFilterText = "Test (*.tst)";
  CString mFilterPattern = "*.tst";
};
