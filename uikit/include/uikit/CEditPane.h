#pragma once
// A rich text editor in a plain child window that makes its own controls: a format bar of a font
// list, a size list and six toggle buttons over the text.
#include "mfc/MessageMap.h"
#include "uikit/CPane.h"
#include "uikit/CRichTextEditing.h"

class CEditPane : public CPane, public CRichTextEditing {
 public:
  static constexpr UINT kEditId = 10078, kFontsId = 10065, kSizesId = 10066;
  static constexpr UINT kBoldId = 10069, kItalicId = 10070, kUnderlineId = 10071;
  static constexpr UINT kAlignLeftId = 10072, kAlignCenterId = 10073, kAlignRightId = 10074;
  static constexpr COLORREF kBackground = RGB(251, 251, 223);

  CEditPane();

 protected:
  int OnCreate(LPCREATESTRUCT create);
  // The text fills the pane below the bar.
  void OnSize(UINT type, int width, int height);
  // The text's colour around it, and a dotted frame two pixels outside it.
  void OnPaint();
  // The selection's format is stored; the controls go.
  void OnDestroy();
  void OnUpdateFormat(CCmdUI*) {}
  DECLARE_MESSAGE_MAP()

 private:
  CFontCombo mFonts;
  CFontSizeCombo mSizes;
  CBitmapCheckBox mBold, mItalic, mUnderline, mAlignLeft, mAlignRight, mAlignCenter;
  CStyledEdit mEdit;
  CTextSetting mSettings;
};
