#pragma once
// A rich text editor panel from its template: a format bar of a font list, a size list and six
// toggle buttons over a text that grows with the panel.
#include "mfc/MessageMap.h"
#include "uikit/CPanel.h"
#include "uikit/CRichTextEditing.h"
#include "uikit/CWindowLocator.h"

class CEditPanel : public CPanel, public CRichTextEditing {
 public:
  static constexpr UINT kEditId = 10078, kFontsId = 10067, kSizesId = 10068;
  static constexpr UINT kBoldId = 10069, kItalicId = 10070, kUnderlineId = 10071;
  static constexpr UINT kAlignLeftId = 10072, kAlignCenterId = 10073, kAlignRightId = 10074;

  explicit CEditPanel(CWnd* parent = nullptr);

  // The characters from `start`, `length` of them.
  void Select(LONG start, LONG length);
  CString GetText() const;
  // The selected text, or from the caret to the end when nothing is selected; `start` gets
  // the selection's start.
  CString GetTextFromCursor(LONG& start) const;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int width, int height);
  // The selection's format is stored first.
  void OnClose();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CWindowLocator mLocator;
  CTextSetting mSettings;
  CStyledEdit mEdit;
  CBitmapCheckBox mAlignRight, mAlignCenter, mAlignLeft, mUnderline, mItalic, mBold;
  CFontSizeCombo mSizes;
  CFontCombo mFonts;
};
