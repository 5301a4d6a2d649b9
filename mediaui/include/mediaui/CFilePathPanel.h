#pragma once
// A file line of the export dialogs and of the engine's other applications: a label, the path's
// entry, "Browse...", "Play" and "Explore". The entry stretches with the panel; the buttons keep
// their distance from its right edge.
#include <memory>

#include "mediaui/CButtonIcon.h"
#include "mediaui/CFilePathController.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"
#include "uikit/CWindowLocator.h"

class CMediaInfo;
class CPersistFile;

class CFilePathPanel : public CPanel {
 public:
  // The layout of the application; `open`: the line names an existing file.
  CFilePathPanel(ULONG applicationId, bool open, CWnd* parent = nullptr);
  ~CFilePathPanel() override;

  // Made on first use by CreateController.
  CFilePathController* GetController();

  void SetMediaInfo(CMediaInfo* info) { GetController()->SetMediaInfo(info); }
  void SetFile(CPersistFile* file) { GetController()->SetFile(file); }
  void SetOpenFile(bool open) { GetController()->SetOpenFile(open); }
  void SetIsDirectory(bool directory) { GetController()->SetIsDirectory(directory); }
  void SetMediaType(LONG type) { GetController()->SetMediaType(type); }
  void EnterFilePath() { GetController()->EnterFilePath(); }
  // The label's text, shown once the panel is made.
  void SetText(const char* text);
  void AlignRightWith(CWnd* window);

  // The file's name; `ok` cleared when there is none.
  CString GetDetailedText(bool& ok) override;

 protected:
  virtual CFilePathController* CreateController();
  bool IsOpen() const { return mOpen; }

  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int width, int height);
  void OnBrowse() { GetController()->PromptFilePath(); }
  void OnPlay() { GetController()->OpenFile(); }
  void OnExplore() { GetController()->OpenFolder(); }
  DECLARE_MESSAGE_MAP()

 private:
  CButtonIcon mPlayIcon;
  CButtonIcon mExploreIcon;
  std::unique_ptr<CFilePathController> mController;
  bool mOpen;
  CString mLabelText;
  CWindowLocator mLabelLocator, mEntryLocator, mBrowseLocator, mPlayLocator, mExploreLocator;
  CTooltipButton mExplore;
  CTooltipButton mPlay;
  CTooltipButton mBrowse;
  CEntryField mEntry;
  CStatic mLabel;
};
