/*
 * Shows a modal about box with a product name, the running program's version and a list of the
 * application folder's libraries with theirs. The static entry point fills the text members before
 * the dialog runs, because the data exchange at its start copies them into the controls and binds
 * the list. Only after that can the start handler add columns and rows.
 */
#include "uikit/CAboutDialog.h"

#include "mfc/CDataExchange.h"
#include "uikit/CDirectoryPath.h"
#include "uikit/ResourceIds.h"
#include "uikit/UDirectoryUtils.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"
#include "win32/Module.h"
#include "winkit/CVersion.h"
#include "winkit/UFileUtils.h"

namespace {

constexpr int IDC_PRODUCT = 10023;
constexpr int IDC_VERSION = 10024;
constexpr int IDC_COMPONENTS = 10039;
constexpr int IDC_MORE = 10076;
// The libraries of this platform, as "dll" names them on the desktop the program came from.
constexpr const char* kLibraryExtension = "so";

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
ON_BN_CLICKED(IDC_MORE, &CAboutDialog::OnButtonMore)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* parent) : CDialog(uikit::kAboutDialogId, parent) {}

void CAboutDialog::About(const char* product) {
  CAboutDialog dialog;
  dialog.SetTitle(CString("About ") + product);
  dialog.SetProduct(product);
  dialog.ReadSelfVersion();
  dialog.DoModal();
}

void CAboutDialog::ReadSelfVersion() {
  char executable[MAX_PATH];
  // A failed lookup leaves an empty path, so CVersion still gets terminated text.
  if (!GetModuleFileNameA(nullptr, executable, sizeof executable)) executable[0] = '\0';
  mVersion = CVersion(executable).GetVersionText();
}

void CAboutDialog::ReadComponentsVersions() {
  CDirectoryPath folder(UDirectoryUtils::GetAppDirectory());
  folder.Populate(kLibraryExtension);
  for (int i = 0; i < folder.GetPathCount(); ++i) {
    const CPath* path = folder.GetPath(i);
    if (path->IsDir()) continue;
    // The version is written to the row InsertItem returns, so name and version stay together
    // wherever the control places the item.
    const int row = mComponents.InsertItem(mComponents.GetItemCount(), UFileUtils::GetFileNameOnly(path->GetFilePath()));
    mComponents.SetItemText(row, 1, CVersion(path->GetFilePath()).GetVersionText());
  }
}

void CAboutDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_COMPONENTS, mComponents);
  DDX_Text(exchange, IDC_PRODUCT, mProduct);
  DDX_Text(exchange, IDC_VERSION, mVersion);
}

BOOL CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(mTitle);
  mComponents.InsertColumn(0, "Component", LVCFMT_LEFT, 240);
  mComponents.InsertColumn(1, "Version", LVCFMT_LEFT, 80);
  // Column 1 has to exist by now: the versions go in as sub-item 1 of their rows.
  ReadComponentsVersions();
  return TRUE;
}

void CAboutDialog::OnButtonMore() { UShellUtils::Open(UWebAddresses::GetProductAddress()); }
