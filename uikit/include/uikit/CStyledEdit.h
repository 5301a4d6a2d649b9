#pragma once
// A rich edit with formatting calls on the selection, and its whole text in and out of a handle
// as RTF or plain text. The `alsoDefault` of the setters makes the format the control's default
// character format too.
#include "enginebase/CHandle.h"
#include "mfc/CRichEditCtrl.h"

class CStyledEdit : public CRichEditCtrl {
 public:
  // Face and character set of the logical font; null does nothing.
  void SetFont(const LOGFONTA* font, bool alsoDefault);
  // False when the selection mixes faces or character sets.
  bool GetFont(CString& face, BYTE& charSet) const;
  void SetSize(LONG points, bool alsoDefault);
  LONG GetSize() const;
  void SetBold(bool bold, bool alsoDefault);
  void SetItalic(bool italic, bool alsoDefault);
  void SetUnderline(bool underline, bool alsoDefault);
  bool GetBold() const { return HasEffect(CFE_BOLD); }
  bool GetItalic() const { return HasEffect(CFE_ITALIC); }
  bool GetUnderline() const { return HasEffect(CFE_UNDERLINE); }

  void SetLeftAlign(bool = true) { SetAlignment(PFA_LEFT); }
  void SetCenterAlign(bool = true) { SetAlignment(PFA_CENTER); }
  void SetRightAlign(bool = true) { SetAlignment(PFA_RIGHT); }
  bool GetLeftAlign() const { return GetAlignment() == PFA_LEFT; }
  bool GetCenterAlign() const { return GetAlignment() == PFA_CENTER; }
  bool GetRightAlign() const { return GetAlignment() == PFA_RIGHT; }
  void SetAlignment(WORD alignment);
  WORD GetAlignment() const;

  // Replaces the whole content: RTF when the data is at least 6 bytes and starts with the RTF
  // signature, plain text otherwise.
  void SetData(const CHandle& data);
  // Inserts the data at the end.
  void AppendData(const CHandle& data, bool rtf);
  // The whole content, replacing what the handle held.
  void GetData(CHandle& data, bool rtf);

 protected:
  // A border asked for becomes the sunken client edge.
  BOOL PreCreateWindow(CREATESTRUCT& create) override;

 private:
  void SetEffect(DWORD mask, DWORD effect, bool on, bool alsoDefault);
  bool HasEffect(DWORD effect) const;
  void Apply(CHARFORMAT& format, bool alsoDefault);
  void StreamFrom(const CHandle& data, WPARAM format);
};
