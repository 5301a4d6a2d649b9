/*
 * Edits a CHotKey through three modifier check boxes and a combo box of key names. The Enter
 * methods carry a control's state to the key and restore the control if the key refuses it; the
 * Reflect methods go the other way, called by Refresh or by the key's change messages. sKeyCodes
 * translates between codes and names in both directions.
 */
#include "mediaui/CHotKeyController.h"

#include <algorithm>

#include "mediaui/UComboBoxUtils.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"

// Pairs virtual-key codes with the names shown. Lookups run by code and by name and take the first
// match, so both must stay unique. The size must follow the rows: too many do not compile, too few
// leave zeroed rows at the end.
const std::array<SKeyCode, 65> CHotKeyController::sKeyCodes = {{
    {8, "BkSp"},        {9, "Tab"},         {12, "Clear"},  {13, "Return"},  {27, "Esc"},
    {32, "Space"},      {33, "PgUp"},       {34, "PgDn"},   {35, "End"},     {36, "Home"},
    {37, "Left Arrow"}, {39, "Right Arrow"}, {38, "Up Arrow"}, {40, "Down Arrow"}, {44, "PrtScn"},
    {45, "INS"},        {46, "DEL"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"},
    {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"}, {73, "I"},
    {74, "J"}, {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"}, {82, "R"},
    {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"},
    {112, "F1"}, {113, "F2"}, {114, "F3"}, {115, "F4"}, {116, "F5"}, {117, "F6"},
    {118, "F7"}, {119, "F8"}, {120, "F9"}, {121, "F10"}, {122, "F11"}, {123, "F12"},
}};

// Only the low byte of a row's code is compared, because a hot key stores one byte. 112 finds
// "F1"; 91 is not in the table and gives null.
const SKeyCode* CHotKeyController::FindKeyCode(unsigned char code) {
  for (const SKeyCode& row : sKeyCodes)
    if ((row.code & 0xFF) == code) return &row;
  return nullptr;
}

void CHotKeyController::SetControls(CButton* ctl, CButton* alt, CButton* shift, CComboBox* keys) {
  mCtl = ctl;
  mAlt = alt;
  mShift = shift;
  mKeys = keys;
}

void CHotKeyController::SetHotKey(CHotKey* key) { Bind(mHotKey, key); }

void CHotKeyController::PopulateKeyCodeCombo() {
  if (!mKeys || !mHotKey.Get()) return;
  // Refresh may run repeatedly, so old rows are removed first or the names would appear twice.
  // This also drops the selection, which is why Refresh calls ReflectKeyCode after filling the
  // list.
  mKeys->ResetContent();
  for (const SKeyCode& row : sKeyCodes) mKeys->AddString(row.name);
}

void CHotKeyController::ReflectCtl() {
  if (mHotKey.Get()) Check(mCtl, mHotKey.Get()->GetCtl());
}

void CHotKeyController::ReflectAlt() {
  if (mHotKey.Get()) Check(mAlt, mHotKey.Get()->GetAlt());
}

void CHotKeyController::ReflectShift() {
  if (mHotKey.Get()) Check(mShift, mHotKey.Get()->GetShift());
}

void CHotKeyController::ReflectKeyCode() {
  if (!mKeys || !mHotKey.Get()) return;
  const SKeyCode* row = FindKeyCode(mHotKey.Get()->GetKeyCode());
  // A code outside the table clears the selection, so the combo box does not go on showing an
  // earlier key.
  if (row)
    UComboBoxUtils::SelectExact(*mKeys, row->name);
  else
    mKeys->SetCurSel(-1);
}

void CHotKeyController::EnterCtl() {
  // A refused modifier puts the check box back to what the key holds; EnterAlt and EnterShift work
  // the same way.
  if (mCtl && mHotKey.Get()) SnapBackUnless(mHotKey.Get()->SetCtl(IsChecked(*mCtl)), [this] { ReflectCtl(); });
}

void CHotKeyController::EnterAlt() {
  if (mAlt && mHotKey.Get()) SnapBackUnless(mHotKey.Get()->SetAlt(IsChecked(*mAlt)), [this] { ReflectAlt(); });
}

void CHotKeyController::EnterShift() {
  if (mShift && mHotKey.Get()) SnapBackUnless(mHotKey.Get()->SetShift(IsChecked(*mShift)), [this] { ReflectShift(); });
}

void CHotKeyController::EnterKeyCode() {
  if (!mKeys || !mHotKey.Get()) return;
  CString name;
  UComboBoxUtils::GetSelectedText(*mKeys, name);
  const auto row =
      std::find_if(sKeyCodes.begin(), sKeyCodes.end(), [&name](const SKeyCode& key) { return name == key.name; });
  // The key is not asked when the name is not found; that case snaps back just like a refusal.
  // Choosing "F5" finds the row with 116 and passes that on.
  SnapBackUnless(row != sKeyCodes.end() && mHotKey.Get()->SetKeyCode(static_cast<unsigned char>(row->code)),
                 [this] { ReflectKeyCode(); });
}

void CHotKeyController::Refresh() {
  PopulateKeyCodeCombo();
  ReflectCtl();
  ReflectAlt();
  ReflectShift();
  ReflectKeyCode();
}

void CHotKeyController::Enable() {
  // Refresh follows so that the enabled controls show the key's present state.
  EnableControls({mCtl, mAlt, mShift, mKeys}, true);
  Refresh();
}

void CHotKeyController::Disable() { EnableControls({mCtl, mAlt, mShift, mKeys}, false); }

bool CHotKeyController::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // The sender is tested first, so messages from any other broadcaster go straight to the base
  // class.
  if (!mHotKey.IsSentBy(sender)) return CSettingsController::Respond(code, sender, value1, value2);
  switch (code) {
    case kHotKeyCtlCode: ReflectCtl(); return true;
    case kHotKeyAltCode: ReflectAlt(); return true;
    case kHotKeyShiftCode: ReflectShift(); return true;
    case kHotKeyKeyCodeCode: ReflectKeyCode(); return true;
    default: return CSettingsController::Respond(code, sender, value1, value2);
  }
}

// Modifiers come in a fixed order: Ctl and Shift with code 116 give "Ctl-Shift-F5". A code outside
// the table adds no name, and ok is left as it was.
char* CHotKeyController::GetText(bool&) {
  const CHotKey* key = mHotKey.Get();
  if (!key) return Scratch("");
  CString text;
  if (key->GetCtl()) text += "Ctl-";
  if (key->GetAlt()) text += "Alt-";
  if (key->GetShift()) text += "Shift-";
  if (const SKeyCode* row = FindKeyCode(key->GetKeyCode())) text += row->name;
  return Scratch(text);
}
