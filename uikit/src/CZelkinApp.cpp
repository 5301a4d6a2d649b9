/*
 * Sets up the application and serves the standard Edit and Help commands. The edit handlers build
 * a fresh SFocusedField, which finds the window with the keyboard and sorts it by class into edit
 * field, combo box or rich edit. That kind decides which messages go out, and with the focus
 * elsewhere nothing is sent. The update handlers for cut, paste and clear ask the same structure
 * whether to enable the command, while undo and redo stay disabled.
 */
#include "uikit/CZelkinApp.h"

#include <string>

#include "mfc/CCmdUI.h"
#include "mfc/CWnd.h"
#include "mfc/StandardIds.h"
#include "uikit/CAboutDialog.h"
#include "uikit/CSplashWindow.h"
#include "uikit/UApplicationUtils.h"
#include "uikit/UDirectoryUtils.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"
#include "win32/CommonControls.h"
#include "win32/RichEdit.h"

namespace {

constexpr LONG kSplashSeconds = 2;

enum class EField { None, Edit, Combo, RichEdit };

// A null window gives an empty name, which matches none of the classes and so ends as
// EField::None.
std::string ClassOf(HWND window) {
  char name[32] = "";
  if (window) GetClassName(window, name, sizeof name);
  return name;
}

// The field that has the keyboard, known by its window class; the edit field of a combo box
// stands for the combo box.
struct SFocusedField {
  SFocusedField() : window(::GetFocus()) {
    const std::string name = ClassOf(window);
    if (name == WC_EDIT && ClassOf(::GetParent(window)) == WC_COMBOBOX) window = ::GetParent(window);
    const std::string field = ClassOf(window);
    kind = field == WC_EDIT ? EField::Edit
           : field == WC_COMBOBOX ? EField::Combo
           : field == RICHEDIT_CLASS ? EField::RichEdit
                                     : EField::None;
  }

  // Whether it has a field to edit: a combo box only with its own edit field.
  bool Editable() const {
    // A combo box of the drop-down list style has no edit field and answers CB_ERR.
    if (kind == EField::Combo) return SendMessage(window, CB_GETEDITSEL, 0, 0) != CB_ERR;
    return kind != EField::None;
  }
  // Whether some text is selected.
  bool HasSelection() const {
    if (kind == EField::Combo) {
      const LRESULT selection = SendMessage(window, CB_GETEDITSEL, 0, 0);
      // The low word holds the start and the high word the end: 0x00050002 means that characters 2
      // to 5 are selected, and equal halves mean just a caret.
      return selection != CB_ERR && LOWORD(selection) != HIWORD(selection);
    }
    if (kind == EField::RichEdit) {
      CHARRANGE range{};
      // EM_EXGETSEL fills in 32-bit positions, so long texts are handled as well.
      SendMessage(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
      return range.cpMin != range.cpMax;
    }
    // Both stay 0 when the kind is None, so the answer is then false.
    DWORD start = 0, end = 0;
    // The positions come back through the pointers, because the packed return value has room for
    // just 16 bits each.
    if (kind == EField::Edit)
      SendMessage(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
  }
  void Send(UINT message) const {
    if (kind != EField::None) SendMessage(window, message, 0, 0);
  }

  HWND window;
  EField kind;
};

}  // namespace

BEGIN_MESSAGE_MAP(CZelkinApp, CWinApp)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CZelkinApp::OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CZelkinApp::OnUpdateEditUndo)
ON_COMMAND(ID_EDIT_CUT, &CZelkinApp::OnEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CZelkinApp::OnUpdateEditCut)
ON_COMMAND(ID_EDIT_COPY, &CZelkinApp::OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CZelkinApp::OnUpdateEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &CZelkinApp::OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CZelkinApp::OnUpdateEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, &CZelkinApp::OnEditClear)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CZelkinApp::OnUpdateEditClear)
ON_COMMAND(ID_EDIT_SELECT_ALL, &CZelkinApp::OnEditSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CZelkinApp::OnUpdateEditSelectAll)
ON_COMMAND(ID_HELP_FINDER, &CZelkinApp::OnHelpFinder)
END_MESSAGE_MAP()

CZelkinApp::CZelkinApp() = default;

CZelkinApp::~CZelkinApp() = default;

BOOL CZelkinApp::InitInstance() {
  InitCommonControls();
  // From here on, MFC keeps the application's profile settings in the registry instead of an ini
  // file.
  SetRegistryKey("Zelkin");
  mDebugLogger = std::make_unique<CDebugLogger>();
  // The result is not used, so the start goes on even if no splash window can be shown. The call
  // does not wait for the splash to close.
  CSplashWindow::SplashWindow(mSplashBitmapId, kSplashSeconds);
  return TRUE;
}

int CZelkinApp::ExitInstance() {
  // The logger goes before the base class does its own clean-up.
  mDebugLogger.reset();
  return CWinApp::ExitInstance();
}

void CZelkinApp::About() { CAboutDialog::About(UApplicationUtils::GetApplicationName(StApplicationId::Id())); }

void CZelkinApp::Web() { UShellUtils::Open(kDefaultWebAddress); }

// The quotes hold a path with spaces together. The file name follows the directory directly, so
// the directory must end in a separator.
void CZelkinApp::OnHelpFinder() { UShellUtils::Open("\"" + UDirectoryUtils::GetAppDirectory() + "help.chm\""); }

void CZelkinApp::OnEditCut() { SFocusedField().Send(WM_CUT); }

void CZelkinApp::OnEditCopy() { SFocusedField().Send(WM_COPY); }

void CZelkinApp::OnEditPaste() { SFocusedField().Send(WM_PASTE); }

void CZelkinApp::OnEditClear() {
  const SFocusedField field;
  // TRUE lets the user undo the replacement. Combo boxes are left out, and OnUpdateEditClear
  // disables the command for them to match.
  if (field.kind == EField::Edit || field.kind == EField::RichEdit)
    SendMessage(field.window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
}

void CZelkinApp::OnEditSelectAll() {
  const SFocusedField field;
  switch (field.kind) {
    case EField::Edit:
      // Start 0 and end -1 select the whole text.
      SendMessage(field.window, EM_SETSEL, 0, -1);
      // EM_SETSEL does not scroll a plain edit field, so the caret is brought into view
      // separately.
      SendMessage(field.window, EM_SCROLLCARET, 0, 0);
      break;
    case EField::Combo:
      // This message takes both ends in LPARAM, with the start in the low word and the end in the
      // high word, where -1 means the end of the text.
      SendMessage(field.window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
      break;
    case EField::RichEdit:
      SendMessage(field.window, EM_SETSEL, 0, -1);
      break;
    case EField::None:
      break;
  }
}

// Serves both undo and redo, which share this handler in the message map.
void CZelkinApp::OnUpdateEditUndo(CCmdUI* ui) { ui->Enable(FALSE); }

void CZelkinApp::OnUpdateEditCut(CCmdUI* ui) { ui->Enable(SFocusedField().HasSelection()); }

// Depends on the field alone and does not look at what the clipboard holds.
void CZelkinApp::OnUpdateEditPaste(CCmdUI* ui) { ui->Enable(SFocusedField().Editable()); }

void CZelkinApp::OnUpdateEditClear(CCmdUI* ui) {
  const SFocusedField field;
  // A combo box is refused even with text selected, because OnEditClear would do nothing for it.
  ui->Enable(field.kind != EField::Combo && field.HasSelection());
}
