/*
 * Lays out a label, a path entry, two buttons and a help text, and leaves the handling of the path
 * to its controller. Texts may be set before the window exists: they are kept and shown by
 * OnInitDialog. That method also gives the controls to the controller and the locators, which move
 * them when the panel is resized.
 */
#include "mediaui/CDirectoryPathPanel.h"

#include "PathPanelLayout.h"
#include "mediaui/ResourceIds.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_LABEL = 11009;
constexpr int IDC_ENTRY = 11010;
constexpr int IDC_BROWSE = 11011;
constexpr int IDC_EXPLORE = 11012;
constexpr int IDC_HELP = 11155;

}  // namespace

BEGIN_MESSAGE_MAP(CDirectoryPathPanel, CPanel)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_BROWSE, &CDirectoryPathPanel::OnBrowse)
ON_BN_CLICKED(IDC_EXPLORE, &CDirectoryPathPanel::OnExplore)
END_MESSAGE_MAP()

CDirectoryPathPanel::CDirectoryPathPanel(ULONG applicationId, CWnd* parent)
    : CPanel(GetDirectoryPathPanelTemplate(applicationId), parent) {}

void CDirectoryPathPanel::SetText(const char* text) {
  mLabelText = text;
  // Without a window the text is just remembered, and OnInitDialog shows it later.
  if (mLabel.GetSafeHwnd()) UWindowsUtils::SetWindowTextA(&mLabel, mLabelText);
}

void CDirectoryPathPanel::SetHelpText(const char* text) {
  mHelpText = text;
  if (mHelp.GetSafeHwnd()) UWindowsUtils::SetWindowTextA(&mHelp, mHelpText);
}

void CDirectoryPathPanel::AlignRightWith(CWnd* window) { pathpanel::AlignRightWith(this, &mEntry, window); }

void CDirectoryPathPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_HELP, mHelp);
  DDX_Control(exchange, IDC_EXPLORE, mExplore);
  DDX_Control(exchange, IDC_LABEL, mLabel);
  DDX_Control(exchange, IDC_ENTRY, mEntry);
  DDX_Control(exchange, IDC_BROWSE, mBrowse);
}

BOOL CDirectoryPathPanel::OnInitDialog() {
  // The base call attaches the control members through DoDataExchange, so it must precede their
  // use below.
  CPanel::OnInitDialog();
  // An empty label text leaves the template's own label in place, whereas the help text below is
  // set even when empty.
  if (!mLabelText.IsEmpty()) UWindowsUtils::SetWindowTextA(&mLabel, mLabelText);
  mController.SetControls(&mEntry, &mBrowse, &mExplore);
  // The label and the two buttons use layouts of their own, while the entry and the help text
  // share the stretched one.
  pathpanel::Locate(mLabelLocator, &mLabel, pathpanel::kLabel);
  pathpanel::Locate(mEntryLocator, &mEntry, pathpanel::kStretched);
  pathpanel::Locate(mBrowseLocator, &mBrowse, pathpanel::kButton);
  pathpanel::Locate(mExploreLocator, &mExplore, pathpanel::kButton);
  pathpanel::Locate(mHelpLocator, &mHelp, pathpanel::kStretched);
  mExploreIcon.Show(mExplore, mediaui::kExploreIconId);
  mExplore.SetTooltipText("Open the directory in Windows Explorer");
  mBrowse.SetTooltipText("Browse the directory");
  UWindowsUtils::SetWindowTextA(&mHelp, mHelpText);
  // Called after SetControls, so that the controller has controls in which to show the current
  // path.
  mController.Refresh();
  return TRUE;
}

void CDirectoryPathPanel::OnSize(UINT, int, int) {
  // The default handling runs first, then the controls are moved to suit the new size.
  Default();
  for (CWindowLocator* locator : {&mLabelLocator, &mEntryLocator, &mBrowseLocator, &mExploreLocator, &mHelpLocator})
    locator->Move();
}
