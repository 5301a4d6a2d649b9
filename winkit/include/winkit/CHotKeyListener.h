#pragma once
// System-wide hot keys of one window, each carrying a value: a press reaches the window as
// WM_HOTKEY, the window hands its id to Process, and the listener broadcasts kHotKeyMessage with
// the value (as the first pointer), so that recording can be started and stopped while another
// program has the keyboard.
#include <memory>
#include <vector>

#include "enginebase/CBroadcaster.h"
#include "win32/Window.h"

constexpr LONG kHotKeyMessage = 43334953;

class CHotKeyListener : public CBroadcaster {
 public:
  CHotKeyListener();
  // Unregisters every hot key.
  ~CHotKeyListener() override;

  // The window of the hot keys added from now on.
  void SetWindow(HWND window) { mWindow = window; }
  // Registers the key with its modifiers for the window under the id of the value's integer atom
  // (the value when it is 1 to 0xBFFF, else 0). A key that cannot be registered is not reported.
  void Add(ULONG value, bool control, bool alt, bool shift, unsigned char key);
  // Unregisters and forgets every hot key.
  void Reset();
  // The value of the first hot key of that id; 0 for none.
  ULONG GetFlagById(int id) const;
  // From the window's WM_HOTKEY: broadcasts kHotKeyMessage with the id's value, unless that is 0.
  void Process(int id);

 private:
  class CRegistration;

  HWND mWindow = nullptr;
  std::vector<std::unique_ptr<CRegistration>> mRegistrations;
};
