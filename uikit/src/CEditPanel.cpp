/*
 * Runs rich text editing in a dialog panel whose controls come from the dialog template.
 * DoDataExchange attaches them to the members that the constructor gave to CRichTextEditing, and
 * OnInitDialog then fills and prepares them. On each resize mLocator repositions the edit field.
 * Callers reach the text through Select, GetText and GetTextFromCursor, which count in character
 * positions.
 */
#include "uikit/CEditPanel.h"

#include "mfc/CDataExchange.h"
#include "uikit/ResourceIds.h"

CEditPanel::CEditPanel(CWnd* parent)
    : CPanel(uikit::kEditPanelDialogId, parent),
      CRichTextEditing({mFonts, mSizes, mBold, mItalic, mUnderline, mAlignLeft, mAlignCenter, mAlignRight, mEdit, mSettings}) {
  mLocator.SetLeft(0);
  mLocator.SetRight(256);
  mLocator.SetTop(0);
  mLocator.SetBottom(256);
}

void CEditPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kEditId, mEdit);
  DDX_Control(exchange, kFontsId, mFonts);
  DDX_Control(exchange, kSizesId, mSizes);
  DDX_Control(exchange, kBoldId, mBold);
  DDX_Control(exchange, kItalicId, mItalic);
  DDX_Control(exchange, kUnderlineId, mUnderline);
  DDX_Control(exchange, kAlignLeftId, mAlignLeft);
  DDX_Control(exchange, kAlignCenterId, mAlignCenter);
  DDX_Control(exchange, kAlignRightId, mAlignRight);
}

BOOL CEditPanel::OnInitDialog() {
  // The base call runs the data exchange that attaches the controls, so everything below has to
  // follow it.
  CPanel::OnInitDialog();
  LoadButtonFaces(true);
  mEdit.ModifyStyleEx(WS_EX_NOPARENTNOTIFY, 0);
  mEdit.SetEventMask(mEdit.GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
  mLocator.SetWindow(&mEdit);
  // The template created these windows before the members were attached, so no creation message
  // reaches the members and the lists are filled here.
  mFonts.LoadFonts();
  mSizes.LoadSizes();
  GetDefault();
  UpdateControls();
  ReadyToEdit();
  return FALSE;  // the focus is set
}

void CEditPanel::OnSize(UINT, int, int) {
  Default();
  mLocator.Move();
}

void CEditPanel::OnClose() {
  // OnDestroy calls SetDefault as well, so a close followed by destruction runs it twice.
  SetDefault();
  CPanel::OnClose();
}

void CEditPanel::OnDestroy() {
  SetDefault();
  CPanel::OnDestroy();
}

// The end position is exclusive: Select(5, 3) passes 5 and 8 and marks characters 5 to 7. A length
// of 0 only places the caret.
void CEditPanel::Select(LONG start, LONG length) { mEdit.SetSel(start, start + length); }

CString CEditPanel::GetText() const {
  CString text;
  mEdit.GetWindowText(text);
  return text;
}

// Returns the selected text or, with nothing selected, the text from the caret to the end. In both
// cases start receives the position of the first returned character, so a caller can turn an
// offset in the result into a position for Select.
CString CEditPanel::GetTextFromCursor(LONG& start) const {
  CHARRANGE range{};
  mEdit.GetSel(range);
  start = range.cpMin;
  if (range.cpMin != range.cpMax) return mEdit.GetTextRange(range.cpMin, range.cpMax);
  return mEdit.GetTextRange(range.cpMin, mEdit.GetWindowTextLength());
}

BEGIN_MESSAGE_MAP(CEditPanel, CPanel)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_CBN_SELCHANGE(kFontsId, &CEditPanel::OnFontChosen)
ON_CBN_SELCHANGE(kSizesId, &CEditPanel::OnSizeChosen)
ON_BN_CLICKED(kBoldId, &CEditPanel::OnBold)
ON_BN_CLICKED(kItalicId, &CEditPanel::OnItalic)
ON_BN_CLICKED(kUnderlineId, &CEditPanel::OnUnderline)
ON_BN_CLICKED(kAlignLeftId, &CEditPanel::OnAlignLeft)
ON_BN_CLICKED(kAlignCenterId, &CEditPanel::OnAlignCenter)
ON_BN_CLICKED(kAlignRightId, &CEditPanel::OnAlignRight)
ON_NOTIFY(EN_SELCHANGE, kEditId, &CEditPanel::OnSelectionChange)
END_MESSAGE_MAP()
