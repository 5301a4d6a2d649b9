#pragma once
// A sorted, owner-drawn list of every installed face in every character set it covers, each
// entry reading "Face (Script)" in its own face. The entries are the items' data, owned here.
#include "mfc/MessageMap.h"
#include "uikit/CDrawComboBox.h"
#include "uikit/CFontEntry.h"

class CFontCombo : public CDrawComboBox {
 public:
  // An object that goes before its window still deletes its entries.
  ~CFontCombo() override;

  // Every face once per character set it covers.
  void LoadFonts();
  // The entry of one report, at 9 points, normal weight.
  void AddFont(const ENUMLOGFONTEXA* font, DWORD fontType);
  // Deletes the entries and empties the list.
  void ResetFonts();

  // The first item of exactly that face (case counts) and character set; -1 when none.
  int GetFontIndex(LPCSTR face, BYTE charSet) const;
  // Selects that item (none when it is not listed); its index.
  int SelectFont(LPCSTR face, BYTE charSet);
  // The logical font of an item; null for -1.
  const LOGFONTA* GetFontInfo(int index) const;
  const LOGFONTA* GetFontInfo(LPCSTR face, BYTE charSet) const { return GetFontInfo(GetFontIndex(face, charSet)); }
  const LOGFONTA* GetSelectedFontInfo() const { return GetFontInfo(GetCurSel()); }

  // The item being added (-1) is still its text; the others are entries.
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;
  void DeleteItem(DELETEITEMSTRUCT* item) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& create) override;
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CFontEntry* EntryAt(int index) const;
};
