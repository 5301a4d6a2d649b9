/*
 * Shows the settings of a screen capture source in a dialog and hands the user's edits back on
 * Apply. Connecting reads the settings once into the page's own copies; control notifications then
 * change those copies and mark the page dirty, and the source gets them in OnApplyChanges.
 * ShowValues carries the copies to the controls when the dialog starts and after Apply. Writing to
 * an edit raises a change notification as well, so the read methods compare with the copy first
 * and do nothing when it is equal.
 */
#include "qtfilters/CScreenCapturePage.h"

#include <array>
#include <new>
#include <string>

#include "win32/Button.h"
#include "win32/ComboBox.h"
#include "win32/CommonControls.h"
#include "win32/Dialog.h"
#include "win32/Edit.h"

namespace {

// The combo's entries, in order, and the modes they stand for.
constexpr std::array<const char*, 4> kModeTexts = {"Screen", "Rect", "Window", "Cursor"};
// Runs parallel to kModeTexts: combo index 1 reads "Rect" and means kCaptureRect, so the two
// arrays must change together.
constexpr std::array<EScreenCapture, 4> kModes = {kCaptureScreen, kCaptureRect, kCaptureWindow, kCaptureCursor};

// Gives -1 for a mode that is not in the table; CB_SETCURSEL then leaves the combo with nothing
// selected.
int IndexOfMode(EScreenCapture mode) {
  for (std::size_t i = 0; i < kModes.size(); ++i)
    if (kModes[i] == mode) return static_cast<int>(i);
  return -1;
}

}  // namespace

CUnknown* CScreenCapturePage::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* page = new (std::nothrow) CScreenCapturePage(outer);
  if (!page) *phr = E_OUTOFMEMORY;
  return page;
}

CScreenCapturePage::CScreenCapturePage(LPUNKNOWN outer)
    : CBasePropertyPage("screen capture page", outer, kDialogId, kTitleId) {
  InitCommonControls();
}

CScreenCapturePage::~CScreenCapturePage() {
  if (mSettings) mSettings->Release();
}

HRESULT CScreenCapturePage::OnConnect(IUnknown* object) {
  IScreenCaptureSettings* settings = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IScreenCaptureProperties, reinterpret_cast<void**>(&settings))))
    return E_NOINTERFACE;
  // The old settings go only once the new object has answered the query, so a failed connect
  // leaves an earlier connection as it was.
  if (mSettings) mSettings->Release();
  mSettings = settings;
  LONG mode = kCaptureScreen;
  bool want = true;
  mSettings->GetCapture(&mode);
  mSettings->GetX(&mX);
  mSettings->GetY(&mY);
  mSettings->GetWidth(&mWidth);
  mSettings->GetHeight(&mHeight);
  mSettings->GetWantCursor(&want);
  mMode = static_cast<EScreenCapture>(mode);
  mWantCursor = want;
  return S_OK;
}

HRESULT CScreenCapturePage::OnDisconnect() {
  if (!mSettings) return E_UNEXPECTED;
  mSettings->Release();
  mSettings = nullptr;
  return S_OK;
}

HRESULT CScreenCapturePage::OnApplyChanges() {
  if (!mSettings) return E_UNEXPECTED;
  // The rectangle goes in before the mode, so that the mode is switched on with the new rectangle
  // already in place.
  mSettings->SetX(mX);
  mSettings->SetY(mY);
  mSettings->SetWidth(mWidth);
  mSettings->SetHeight(mHeight);
  mSettings->SetWantCursor(mWantCursor);
  mSettings->SetCapture(mMode);
  ShowValues();
  m_bDirty = FALSE;
  return S_OK;
}

void CScreenCapturePage::ShowValues() {
  if (!m_Dlg) return;
  SendDlgItemMessage(m_Dlg, kModeCombo, CB_SETCURSEL, static_cast<WPARAM>(IndexOfMode(mMode)), 0);
  for (const auto& [id, value] : {std::pair{kXEdit, mX}, std::pair{kYEdit, mY}, std::pair{kWidthEdit, mWidth},
                                  std::pair{kHeightEdit, mHeight}})
    SetDlgItemInt(m_Dlg, id, value, TRUE);
  CheckDlgButton(m_Dlg, kCursorBox, mWantCursor ? BST_CHECKED : BST_UNCHECKED);
}

void CScreenCapturePage::ReadEdit(int id, USHORT& value) {
  BOOL number = FALSE;
  // Empty text or text that is no number leaves the flag FALSE, and the last good value stays
  // while the user is still typing.
  const auto read = static_cast<USHORT>(static_cast<int>(GetDlgItemInt(m_Dlg, id, &number, TRUE)));
  if (!number || read == value) return;
  value = read;
  SetDirty();
}

void CScreenCapturePage::ReadCursorBox() {
  const bool ticked = IsDlgButtonChecked(m_Dlg, kCursorBox) == BST_CHECKED;
  if (ticked == mWantCursor) return;
  mWantCursor = ticked;
  SetDirty();
  CheckDlgButton(m_Dlg, kCursorBox, mWantCursor ? BST_CHECKED : BST_UNCHECKED);
}

void CScreenCapturePage::ReadModeCombo() {
  const auto index = static_cast<int>(SendDlgItemMessage(m_Dlg, kModeCombo, CB_GETCURSEL, 0, 0));
  // With nothing selected the combo answers CB_ERR, which is -1, so the range is checked before
  // the table is indexed.
  if (index < 0 || index >= static_cast<int>(kModes.size()) || kModes[index] == mMode) return;
  mMode = kModes[index];
  SetDirty();
}

INT_PTR CScreenCapturePage::OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Emptied first, so a repeated WM_INITDIALOG does not list the modes twice.
    SendDlgItemMessage(m_Dlg, kModeCombo, CB_RESETCONTENT, 0, 0);
    for (const char* text : kModeTexts)
      SendDlgItemMessage(m_Dlg, kModeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ShowValues();
    return 1;
  }
  if (message != WM_COMMAND || !m_Dlg) return CBasePropertyPage::OnReceiveMessage(window, message, wParam, lParam);
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kXEdit: case kYEdit: case kWidthEdit: case kHeightEdit: {
      // Indexed by the distance from kXEdit, so the four edit ids must be consecutive and in this
      // order: kXEdit + 2 reaches mWidth.
      USHORT* values[] = {&mX, &mY, &mWidth, &mHeight};
      if (code == EN_CHANGE) ReadEdit(id, *values[id - kXEdit]);
      return 1;
    }
    case kCursorBox:
      if (code == BN_CLICKED) ReadCursorBox();
      return 1;
    case kModeCombo:
      if (code == CBN_SELCHANGE) ReadModeCombo();
      return 1;
    default:
      return CBasePropertyPage::OnReceiveMessage(window, message, wParam, lParam);
  }
}
