/*
 * Stores a key combination as four independent properties, three modifier flags and one key byte,
 * which can be saved and loaded. Each property pairs a setter with its own notify code and two
 * overridable hooks. In this class the hooks accept the value as given and add no further effect.
 */
#pragma once
// A global key combination: modifier keys and a virtual-key code.
#include "mediadata/CPersistClass.h"

constexpr LONG kHotKeyCtlCode = MakeFourCharCode("hotl");
constexpr LONG kHotKeyAltCode = MakeFourCharCode("hotm");
constexpr LONG kHotKeyShiftCode = MakeFourCharCode("hotn");
constexpr LONG kHotKeyKeyCodeCode = MakeFourCharCode("hoto");

class CHotKey : public CPersistClass<CHotKey, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("hotk");
  static const CMetaClass sMetaClass;

  // Ctrl and Alt at first, not Shift.
  bool SetCtl(bool down);
  bool GetCtl() const { return mCtl; }
  bool SetAlt(bool down);
  bool GetAlt() const { return mAlt; }
  bool SetShift(bool down);
  bool GetShift() const { return mShift; }
  // Escape (27) at first.
  bool SetKeyCode(unsigned char key);
  unsigned char GetKeyCode() const { return mKeyCode; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  // ChangeProperty compares the validated value, not the raw argument, with the stored one. An
  // override that returns the current flag therefore makes the set a no-op: nothing is announced
  // and the result is false.
  virtual bool ValidateCtl(bool down) const { return down; }
  virtual void SideEffectCtlChanged() {}
  virtual bool ValidateAlt(bool down) const { return down; }
  virtual void SideEffectAltChanged() {}
  virtual bool ValidateShift(bool down) const { return down; }
  virtual void SideEffectShiftChanged() {}
  virtual unsigned char ValidateKeyCode(unsigned char key) const { return key; }
  virtual void SideEffectKeyCodeChanged() {}

 private:
  bool mCtl = true;
  bool mAlt = true;
  bool mShift = false;
  unsigned char mKeyCode = 27;
};
