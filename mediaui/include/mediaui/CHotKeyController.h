#pragma once
// Binds a hot key to three modifier boxes and a list of the keys it may use, named as the user
// reads them on the keyboard.
#include <array>

#include "mediadata/CHotKey.h"
#include "mediaui/CSettingsController.h"

class CButton;
class CComboBox;

// A key the list offers: its virtual-key code (only the low 8 bits count) and its name.
struct SKeyCode {
  ULONG code;
  const char* name;
};

class CHotKeyController : public CSettingsController {
 public:
  // In the list's order, which is not the codes' order (the arrows go left, right, up, down).
  static const std::array<SKeyCode, 65> sKeyCodes;
  // The first row of that code; null when none has it.
  static const SKeyCode* FindKeyCode(unsigned char code);

  // Any control may be null.
  void SetControls(CButton* ctl, CButton* alt, CButton* shift, CComboBox* keys);
  // Listens to the key instead of the old one and refreshes; the same key again does nothing.
  void SetHotKey(CHotKey* key);
  CHotKey* GetHotKey() const { return mHotKey.Get(); }

  void PopulateKeyCodeCombo();
  void ReflectCtl();
  void ReflectAlt();
  void ReflectShift();
  // Selects the key's name; no selection for a code no row has.
  void ReflectKeyCode();
  // The control's state into the key; one the key keeps is shown back as stored.
  void EnterCtl();
  void EnterAlt();
  void EnterShift();
  void EnterKeyCode();

  void Refresh() override;
  void Enable() override;
  void Disable() override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // "Ctl-", "Alt-" and "Shift-" as held, then the key's name; `valid` is left as it is.
  char* GetText(bool& valid) override;

 private:
  CWatchedPointer<CHotKey> mHotKey;
  CButton* mCtl = nullptr;
  CButton* mAlt = nullptr;
  CButton* mShift = nullptr;
  CComboBox* mKeys = nullptr;
};
