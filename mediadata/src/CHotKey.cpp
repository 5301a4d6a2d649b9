/*
 * Describes a key combination as three modifier flags and a key code, each set through its
 * validator and ChangeProperty. Saving and loading use the same order: Ctrl, Alt, Shift, key.
 */
#include "mediadata/CHotKey.h"

#include "enginebase/CPersistStorage.h"

bool CHotKey::SetCtl(bool down) {
  return ChangeProperty(mCtl, ValidateCtl(down), kHotKeyCtlCode, &CHotKey::SideEffectCtlChanged);
}

bool CHotKey::SetAlt(bool down) {
  return ChangeProperty(mAlt, ValidateAlt(down), kHotKeyAltCode, &CHotKey::SideEffectAltChanged);
}

bool CHotKey::SetShift(bool down) {
  return ChangeProperty(mShift, ValidateShift(down), kHotKeyShiftCode,
                        &CHotKey::SideEffectShiftChanged);
}

bool CHotKey::SetKeyCode(unsigned char key) {
  return ChangeProperty(mKeyCode, ValidateKeyCode(key), kHotKeyKeyCodeCode,
                        &CHotKey::SideEffectKeyCodeChanged);
}

void CHotKey::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  storage.Save(mCtl);
  storage.Save(mAlt);
  storage.Save(mShift);
  storage.Save(mKeyCode);
}

void CHotKey::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  // The three flags are told apart only by their position, so swapping two here would exchange
  // modifiers in stored settings.
  storage.Load(mCtl);
  storage.Load(mAlt);
  storage.Load(mShift);
  storage.Load(mKeyCode);
}
