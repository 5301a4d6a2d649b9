/*
 * Connects a rich text edit with its font, size, style and alignment controls. A control's handler
 * changes the edit and then calls Formatted, which returns to editing and sets the controls from
 * what the edit now reports; moving the selection refreshes them too. The text settings hold
 * default formatting: SetData applies it to an empty document, and GetData updates it from the
 * current one.
 */
#include "uikit/CRichTextEditing.h"

#include <string>

#include "uikit/ResourceIds.h"
#include "win32/AtomicFile.h"

bool CRichTextEditing::HasSelection() const {
  CHARRANGE range{};
  mControls.edit.GetSel(range);
  // Equal ends mean a bare caret with nothing selected.
  return range.cpMin != range.cpMax;
}

void CRichTextEditing::Empty() {
  SelectAll();
  Clear();
}

void CRichTextEditing::UpdateControls() {
  CStyledEdit& edit = mControls.edit;
  CString face;
  BYTE charSet = 0;
  // When the edit reports no font, the list is left without a choice instead of showing an
  // outdated one.
  if (edit.GetFont(face, charSet))
    mControls.fonts.SelectFont(face, charSet);
  else
    mControls.fonts.SetCurSel(-1);
  mControls.sizes.SetSize(static_cast<int>(edit.GetSize()));
  mControls.bold.SetCheck(edit.GetBold());
  mControls.italic.SetCheck(edit.GetItalic());
  mControls.underline.SetCheck(edit.GetUnderline());
  mControls.alignLeft.SetCheck(edit.GetLeftAlign());
  mControls.alignCenter.SetCheck(edit.GetCenterAlign());
  mControls.alignRight.SetCheck(edit.GetRightAlign());
}

void CRichTextEditing::SetData(const CHandle& data) {
  mControls.edit.SetData(data);
  // Empty data brings no formatting of its own, so the remembered defaults are applied.
  if (data.GetSize() == 0) GetDefault();
  ReadyToEdit();
  UpdateControls();
}

// Fetching the data also stores the present formatting as the default, so the next empty document
// starts with its font, size and styles.
void CRichTextEditing::GetData(CHandle& data, bool rtf) {
  SetDefault();
  mControls.edit.GetData(data, rtf);
}

void CRichTextEditing::GetDefault() {
  CStyledEdit& edit = mControls.edit;
  CTextSetting& settings = mControls.settings;
  // Everything is selected first, so that the calls below format the whole document.
  SelectAll();
  edit.SetFont(mControls.fonts.GetFontInfo(settings.GetFontName(), settings.GetCharSet()), true);
  edit.SetSize(settings.GetFontSize(), true);
  edit.SetBold(settings.GetBold(), true);
  edit.SetItalic(settings.GetItalic(), true);
  edit.SetUnderline(settings.GetUnderline(), true);
}

void CRichTextEditing::SetDefault() {
  CStyledEdit& edit = mControls.edit;
  CTextSetting& settings = mControls.settings;
  CString face;
  BYTE charSet = 0;
  // If no font is reported, the settings keep their earlier face and character set.
  if (edit.GetFont(face, charSet)) {
    settings.SetFontName(face);
    settings.SetCharSet(charSet);
  }
  settings.SetFontSize(edit.GetSize());
  settings.SetBold(edit.GetBold());
  settings.SetItalic(edit.GetItalic());
  settings.SetUnderline(edit.GetUnderline());
  settings.SetAlignment(edit.GetAlignment());
}

// An unreadable file leaves the present text alone. The contents go straight to the edit, so the
// default formatting of SetData is not applied.
void CRichTextEditing::Import(const char* path) {
  std::string content;
  if (!ReadWholeFile(path, content)) return;
  CHandle data;
  data.Append(reinterpret_cast<const unsigned char*>(content.data()), static_cast<ULONG>(content.size()));
  mControls.edit.SetData(data);
}

// Unlike GetData, this leaves the default formatting as it is.
bool CRichTextEditing::Export(const char* path, bool rtf) {
  CHandle data;
  mControls.edit.GetData(data, rtf);
  // Copied by size, since the data need not end in a terminator.
  const std::string content(reinterpret_cast<const char*>(data.GetBuffer()), data.GetSize());
  return RewriteFile(path, 0666, [&](std::string& file) {
    // The callback replaces whatever text it is handed, so the file ends up holding the export
    // alone.
    file = content;
    return true;
  });
}

// Common last step of the formatting handlers. Reading the state back makes the buttons show what
// the edit holds, even if a change did not take effect.
void CRichTextEditing::Formatted() {
  ReadyToEdit();
  UpdateControls();
}

void CRichTextEditing::OnFontChosen() {
  mControls.edit.SetFont(mControls.fonts.GetSelectedFontInfo(), false);
  Formatted();
}

void CRichTextEditing::OnSizeChosen() {
  mControls.edit.SetSize(mControls.sizes.GetSize(), false);
  Formatted();
}

void CRichTextEditing::OnBold() {
  // The new state is the opposite of what the edit reports, not of what the button shows, so the
  // two cannot drift apart.
  mControls.edit.SetBold(!mControls.edit.GetBold(), false);
  Formatted();
}

void CRichTextEditing::OnItalic() {
  mControls.edit.SetItalic(!mControls.edit.GetItalic(), false);
  Formatted();
}

void CRichTextEditing::OnUnderline() {
  mControls.edit.SetUnderline(!mControls.edit.GetUnderline(), false);
  Formatted();
}

void CRichTextEditing::OnAlignLeft() {
  mControls.edit.SetLeftAlign();
  Formatted();
}

void CRichTextEditing::OnAlignCenter() {
  mControls.edit.SetCenterAlign();
  Formatted();
}

void CRichTextEditing::OnAlignRight() {
  mControls.edit.SetRightAlign();
  Formatted();
}

void CRichTextEditing::OnSelectionChange(NMHDR*, LRESULT* result) {
  UpdateControls();
  *result = 0;
}

void CRichTextEditing::LoadButtonFaces(bool focusAndDisabledAsNormal) {
  CBitmapCheckBox* const buttons[] = {&mControls.bold,      &mControls.italic,      &mControls.underline,
                                      &mControls.alignLeft, &mControls.alignCenter, &mControls.alignRight};
  // Must list the buttons in the same order as the array above, as the loop pairs them by index.
  // The faces of a button have consecutive ids: a normal face of 100 would mean 101 for pressed
  // and 102 for checked.
  const int first[] = {uikit::kBoldBitmapId,      uikit::kItalicBitmapId,      uikit::kUnderlineBitmapId,
                       uikit::kAlignLeftBitmapId, uikit::kAlignCenterBitmapId, uikit::kAlignRightBitmapId};
  for (int i = 0; i < 6; ++i) {
    const UINT normal = static_cast<UINT>(first[i]), pressed = normal + 1, checked = normal + 2;
    // Zero stands for no bitmap in the focused and disabled states.
    const UINT other = focusAndDisabledAsNormal ? normal : 0;
    buttons[i]->LoadBitmaps(normal, pressed, other, other);
    buttons[i]->LoadCheckedBitmap(checked);
  }
}
