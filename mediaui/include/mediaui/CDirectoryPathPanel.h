#pragma once
// The output folder line of the main page and of the video export dialog: a label, the folder's
// entry, "Browse..." and "Open", and a help text below in the export dialog's layout. The entry
// stretches with the panel; the buttons keep their distance from its right edge.
#include "mediaui/CButtonIcon.h"
#include "mediaui/CDirectoryPathController.h"
#include "mfc/CStatic.h"
#include "uikit/CEntryField.h"
#include "uikit/CPanel.h"
#include "uikit/CTooltipButton.h"
#include "uikit/CWindowLocator.h"

class CPersistFile;

class CDirectoryPathPanel : public CPanel {
 public:
  // The layout of the application (0: the export dialog's).
  CDirectoryPathPanel(ULONG applicationId, CWnd* parent = nullptr);

  void SetFile(CPersistFile* file) { mController.SetFile(file); }
  void SetOpenFile(bool open) { mController.SetOpenFile(open); }
  void EnterFilePath() { mController.EnterFilePath(); }
  // The label's text, shown once the panel is made.
  void SetText(const char* text);
  // Shown in the help static once the panel is made.
  void SetHelpText(const char* text);
  void AlignRightWith(CWnd* window);
  CDirectoryPathController& GetController() { return mController; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int width, int height);
  void OnBrowse() { mController.PromptFilePath(); }
  void OnExplore() { mController.BrowseDirectory(); }
  DECLARE_MESSAGE_MAP()

 private:
  CButtonIcon mExploreIcon;
  CDirectoryPathController mController{false};
  CString mLabelText;
  CWindowLocator mLabelLocator, mEntryLocator, mBrowseLocator, mExploreLocator, mHelpLocator;
  CString mHelpText;
  CStatic mHelp;
  CTooltipButton mExplore;
  CStatic mLabel;
  CEntryField mEntry;
  CTooltipButton mBrowse;
};
