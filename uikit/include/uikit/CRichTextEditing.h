#pragma once
// What the two rich text editors (`CEditPane`, `CEditPanel`) share: the operations on their text
// and the handling of their format bar (a font list, a size list and six toggle buttons), over
// the controls each editor holds. The last character format used is kept in the registry.
#include "enginebase/CHandle.h"
#include "uikit/CBitmapCheckBox.h"
#include "uikit/CFontCombo.h"
#include "uikit/CFontSizeCombo.h"
#include "uikit/CStyledEdit.h"
#include "uikit/CTextSetting.h"

class CRichTextEditing {
 public:
  struct SControls {
    CFontCombo& fonts;
    CFontSizeCombo& sizes;
    CBitmapCheckBox& bold;
    CBitmapCheckBox& italic;
    CBitmapCheckBox& underline;
    CBitmapCheckBox& alignLeft;
    CBitmapCheckBox& alignCenter;
    CBitmapCheckBox& alignRight;
    CStyledEdit& edit;
    CTextSetting& settings;
  };
  explicit CRichTextEditing(const SControls& controls) : mControls(controls) {}
  virtual ~CRichTextEditing() = default;

  bool HasSelection() const;
  void Copy() { mControls.edit.Copy(); }
  void Paste() { mControls.edit.Paste(); }
  void Clear() { mControls.edit.Clear(); }
  bool CanPaste() const { return mControls.edit.CanPaste() != FALSE; }
  bool CanUndo() const { return mControls.edit.CanUndo() != FALSE; }
  void Undo() { mControls.edit.Undo(); }
  void SelectAll() { mControls.edit.SetSel(0, -1); }
  void Empty();
  void ReadyToEdit() { mControls.edit.SetFocus(); }
  void SetReadOnly(bool readOnly) { mControls.edit.SetReadOnly(readOnly ? TRUE : FALSE); }
  CStyledEdit& GetRichEditCtrl() { return mControls.edit; }

  // The bar shows the selection's face, size, effects and alignment.
  void UpdateControls();
  // The whole text from RTF or plain text; empty data takes the stored format. The focus goes
  // to the text.
  void SetData(const CHandle& data);
  // Stores the selection's format first.
  void GetData(CHandle& data, bool rtf);
  // The stored format on the whole text and as the default (a face no longer installed is left
  // out; the alignment is not applied).
  void GetDefault();
  // The selection's format becomes the stored one.
  void SetDefault();
  // A file that cannot be read changes nothing.
  void Import(const char* path);
  // Written whole or not at all; a file that cannot be written is skipped.
  bool Export(const char* path, bool rtf);

 protected:
  // The format bar's handlers: each applies its format to the selection, gives the text the
  // focus and updates the bar.
  void OnFontChosen();
  void OnSizeChosen();
  void OnBold();
  void OnItalic();
  void OnUnderline();
  void OnAlignLeft();
  void OnAlignCenter();
  void OnAlignRight();
  void OnSelectionChange(NMHDR*, LRESULT* result);

  // The format bar's faces: normal, pressed and checked of each button.
  void LoadButtonFaces(bool focusAndDisabledAsNormal);
  SControls mControls;

 private:
  void Formatted();
};
