/*
 * Builds a rich text pane whose font lists, format buttons and edit field are created in code
 * rather than from a dialog template. The constructor hands these controls to CRichTextEditing,
 * and the message map routes their notifications to the handlers. OnCreate calls GetDefault only
 * after all the windows exist, and OnDestroy calls SetDefault before they go.
 */
#include "uikit/CEditPane.h"

#include "mfc/CPaintDC.h"
#include "uikit/UDrawingUtils.h"

// The base is constructed before this class's own members, so it can only take note of the
// controls here and must not use them yet.
CEditPane::CEditPane()
    : CRichTextEditing({mFonts, mSizes, mBold, mItalic, mUnderline, mAlignLeft, mAlignCenter, mAlignRight, mEdit, mSettings}) {}

int CEditPane::OnCreate(LPCREATESTRUCT create) {
  if (CPane::OnCreate(create) == -1) return -1;
  // The rectangle is provisional, since OnSize lays the field out. It is created without
  // WS_VISIBLE and shown once its event mask and colour are set.
  mEdit.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL | ES_AUTOVSCROLL, {8, 40, 400, 100},
               this, kEditId);
  // A rich edit control sends only the notifications its mask asks for; without ENM_SELCHANGE the
  // EN_SELCHANGE entry in the message map would never fire.
  mEdit.SetEventMask(mEdit.GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
  mEdit.SetBackgroundColor(FALSE, kBackground);
  mEdit.ShowWindow(SW_SHOW);

  // For a drop-down list the height covers the opened list too, so 120 is not the height of the
  // closed box.
  mFonts.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {0, 0, 160, 120}, this, kFontsId);
  mSizes.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, {170, 0, 220, 120}, this, kSizesId);
  for (CWnd* list : {static_cast<CWnd*>(&mFonts), static_cast<CWnd*>(&mSizes)}) list->SetFont(UDrawingUtils::GetFont());

  // Each button is 23 wide and touches its neighbour, except for a gap between the groups:
  // Underline ends at 276 + 23 = 299 and Align Left starts at 310.
  const struct {
    CBitmapCheckBox& button;
    const char* text;
    int x;
    UINT id;
  } buttons[] = {{mBold, "Bold", 230, kBoldId},           {mItalic, "Italic", 253, kItalicId},
                 {mUnderline, "Underline", 276, kUnderlineId}, {mAlignLeft, "Align Left", 310, kAlignLeftId},
                 {mAlignCenter, "Align Center", 333, kAlignCenterId}, {mAlignRight, "Align Right", 356, kAlignRightId}};
  for (const auto& b : buttons) b.button.Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, {b.x, 0, b.x + 23, 22}, this, b.id);
  LoadButtonFaces(false);

  ReadyToEdit();
  GetDefault();
  UpdateControls();
  return 0;
}

void CEditPane::OnSize(UINT, int width, int height) {
  Default();
  // A size message can arrive before OnCreate has made the field. For a 400 by 300 pane the field
  // gets 392 by 264 at (4, 32), which leaves 4 pixels at the sides and bottom and room for the
  // controls above.
  if (mEdit.GetSafeHwnd()) mEdit.MoveWindow(4, 32, width - 8, height - 36);
}

void CEditPane::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  dc.FillSolidRect(&client, kBackground);
  if (!mEdit.GetSafeHwnd()) return;
  RECT around{};
  // The rectangle comes in screen coordinates and must be converted before drawing. Growing it by
  // 2 puts the dotted frame outside the field, which would otherwise cover it.
  mEdit.GetWindowRect(&around);
  ScreenToClient(&around);
  InflateRect(&around, 2, 2);
  dc.DrawFocusRect(&around);
}

void CEditPane::OnDestroy() {
  // This must come first, while the controls still have their windows.
  SetDefault();
  for (CWnd* child : {static_cast<CWnd*>(&mEdit), static_cast<CWnd*>(&mFonts), static_cast<CWnd*>(&mSizes),
                      static_cast<CWnd*>(&mBold), static_cast<CWnd*>(&mItalic), static_cast<CWnd*>(&mUnderline),
                      static_cast<CWnd*>(&mAlignLeft), static_cast<CWnd*>(&mAlignCenter), static_cast<CWnd*>(&mAlignRight)})
    child->DestroyWindow();
  CPane::OnDestroy();
}

BEGIN_MESSAGE_MAP(CEditPane, CPane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_CBN_SELCHANGE(kFontsId, &CEditPane::OnFontChosen)
ON_CBN_SELCHANGE(kSizesId, &CEditPane::OnSizeChosen)
ON_BN_CLICKED(kBoldId, &CEditPane::OnBold)
ON_BN_CLICKED(kItalicId, &CEditPane::OnItalic)
ON_BN_CLICKED(kUnderlineId, &CEditPane::OnUnderline)
ON_BN_CLICKED(kAlignLeftId, &CEditPane::OnAlignLeft)
ON_BN_CLICKED(kAlignCenterId, &CEditPane::OnAlignCenter)
ON_BN_CLICKED(kAlignRightId, &CEditPane::OnAlignRight)
ON_NOTIFY(EN_SELCHANGE, kEditId, &CEditPane::OnSelectionChange)
ON_UPDATE_COMMAND_UI_RANGE(kBoldId, kAlignRightId, &CEditPane::OnUpdateFormat)
END_MESSAGE_MAP()
