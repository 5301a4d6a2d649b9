/*
 * Puts a label, a path field and browse, play and explore buttons in one panel around a
 * CFilePathController. The controller is made on first use, so it can be bound to a file before
 * the window exists. OnInitDialog then hands it the controls and sets up the locators that OnSize
 * uses to move them.
 */
#include "mediaui/CFilePathPanel.h"

#include "PathPanelLayout.h"
#include "mediaui/ResourceIds.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"
#include "uikit/StWindowUpdate.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_LABEL = 11009;
constexpr int IDC_ENTRY = 11010;
constexpr int IDC_BROWSE = 11011;
constexpr int IDC_PLAY = 11012;
constexpr int IDC_EXPLORE = 11014;

}  // namespace

BEGIN_MESSAGE_MAP(CFilePathPanel, CPanel)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_BROWSE, &CFilePathPanel::OnBrowse)
ON_BN_CLICKED(IDC_PLAY, &CFilePathPanel::OnPlay)
ON_BN_CLICKED(IDC_EXPLORE, &CFilePathPanel::OnExplore)
END_MESSAGE_MAP()

CFilePathPanel::CFilePathPanel(ULONG applicationId, bool open, CWnd* parent)
    : CPanel(GetFilePathPanelTemplate(applicationId), parent), mOpen(open) {}

CFilePathPanel::~CFilePathPanel() = default;

CFilePathController* CFilePathPanel::GetController() {
  // CreateController reads mOpen at this moment, so the value held at the first call decides how
  // the controller starts.
  if (!mController) mController.reset(CreateController());
  return mController.get();
}

CFilePathController* CFilePathPanel::CreateController() { return new CFilePathController(mOpen); }

void CFilePathPanel::SetText(const char* text) {
  // The text is kept because the label may have no window yet; OnInitDialog applies it later.
  mLabelText = text;
  if (mLabel.GetSafeHwnd()) UWindowsUtils::SetWindowTextA(&mLabel, mLabelText);
}

void CFilePathPanel::AlignRightWith(CWnd* window) { pathpanel::AlignRightWith(this, &mEntry, window); }

CString CFilePathPanel::GetDetailedText(bool& ok) { return GetController()->GetText(ok); }

void CFilePathPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_EXPLORE, mExplore);
  DDX_Control(exchange, IDC_PLAY, mPlay);
  DDX_Control(exchange, IDC_BROWSE, mBrowse);
  DDX_Control(exchange, IDC_ENTRY, mEntry);
  DDX_Control(exchange, IDC_LABEL, mLabel);
}

BOOL CFilePathPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // With no text set, the label keeps the wording of the dialog template.
  if (!mLabelText.IsEmpty()) UWindowsUtils::SetWindowTextA(&mLabel, mLabelText);
  mPlayIcon.Show(mPlay, mediaui::kPlayIconId);
  mExploreIcon.Show(mExplore, mediaui::kExploreIconId);
  // The base OnInitDialog has to run first, as it attaches these controls through DoDataExchange.
  // Refresh comes at the end, when the controller has somewhere to show the path.
  GetController()->SetControls(&mEntry, &mBrowse, &mExplore, &mPlay);
  // OnSize moves these same five locators, so a control added here must also be added to its list.
  pathpanel::Locate(mLabelLocator, &mLabel, pathpanel::kLabel);
  pathpanel::Locate(mEntryLocator, &mEntry, pathpanel::kStretched);
  pathpanel::Locate(mBrowseLocator, &mBrowse, pathpanel::kButton);
  pathpanel::Locate(mPlayLocator, &mPlay, pathpanel::kButton);
  pathpanel::Locate(mExploreLocator, &mExplore, pathpanel::kButton);
  mBrowse.SetTooltipText("Browse the file");
  mPlay.SetTooltipText("Play the selected file in the default media player");
  mExplore.SetTooltipText("Open the parent directory in Windows Explorer");
  GetController()->Refresh();
  return TRUE;
}

void CFilePathPanel::OnSize(UINT, int, int) {
  // The object lives until the method returns, so it spans the default handling and the five
  // moves.
  StWindowUpdate locked(this);
  Default();
  for (CWindowLocator* locator : {&mLabelLocator, &mEntryLocator, &mBrowseLocator, &mPlayLocator, &mExploreLocator})
    locator->Move();
}
