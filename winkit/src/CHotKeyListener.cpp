/*
 * Registers system hot keys for a window and broadcasts the value of the one pressed. Each
 * registration lives in an object whose destructor unregisters it, so clearing the list is enough
 * to release them all.
 */
#include "winkit/CHotKeyListener.h"

#include "win32/HotKey.h"

// One registered hot key: registered while it lives.
class CHotKeyListener::CRegistration {
 public:
  // An integer atom below 0xC000 is its own number, so the id is the low 16 bits of the value:
  // 0x10005 gets id 5. The full value is kept beside it for GetFlagById.
  CRegistration(HWND window, ULONG value, UINT modifiers, unsigned char key)
      : mWindow(window), mId(GlobalAddAtomA(MAKEINTATOM(static_cast<WORD>(value & 0xFFFF)))), mValue(value) {
    RegisterHotKey(window, static_cast<int>(mId), modifiers, key);
  }
  ~CRegistration() { UnregisterHotKey(mWindow, static_cast<int>(mId)); }
  CRegistration(const CRegistration&) = delete;
  CRegistration& operator=(const CRegistration&) = delete;

  ULONG Id() const { return mId; }
  ULONG Value() const { return mValue; }

 private:
  const HWND mWindow;
  const ULONG mId;
  const ULONG mValue;
};

CHotKeyListener::CHotKeyListener() = default;

CHotKeyListener::~CHotKeyListener() { Reset(); }

void CHotKeyListener::Add(ULONG value, bool control, bool alt, bool shift, unsigned char key) {
  const UINT modifiers = (control ? MOD_CONTROL : 0) | (alt ? MOD_ALT : 0) | (shift ? MOD_SHIFT : 0);
  mRegistrations.push_back(std::make_unique<CRegistration>(mWindow, value, modifiers, key));
}

void CHotKeyListener::Reset() { mRegistrations.clear(); }

ULONG CHotKeyListener::GetFlagById(int id) const {
  for (const auto& registration : mRegistrations)
    if (registration->Id() == static_cast<ULONG>(id)) return registration->Value();
  return 0;
}

void CHotKeyListener::Process(int id) {
  // Zero stands for an unknown id, so a hot key added with value 0 is never broadcast.
  if (const ULONG value = GetFlagById(id))
    Broadcast(kHotKeyMessage, reinterpret_cast<const void*>(static_cast<ULONG_PTR>(value)), nullptr);
}
