#pragma once
// Keyboard and pointer state. GetKeyState answers the state that came with the input message
// being handled (the last one a pump took, or the event a backend handles at the moment), so a
// key is judged by the modifiers held when it was typed, not by those held when the thread gets
// to it; GetAsyncKeyState answers the live keyboard. Headless, every key reads as up until input
// comes with a state; a window backend installs the live answer.
#include "win32/Rect.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;

// The modifiers and mouse buttons held, and the pointer's screen position, at one input event.
struct SInputState {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool leftButton = false;
  bool rightButton = false;
  bool middleButton = false;
  POINT cursor{0, 0};
};

// High bit set while the key is down; low bit set while a lock key (VK_CAPITAL, VK_NUMLOCK,
// VK_SCROLL) is on. Modifiers and mouse buttons come from the current input state when the
// thread has one; lock keys and the rest from the live keyboard.
SHORT GetKeyState(int virtualKey);
// The live keyboard and mouse, whatever the message being handled.
SHORT GetAsyncKeyState(int virtualKey);
// The pointer position of the current input state (the live pointer without one), x in the low
// and y in the high word.
DWORD GetMessagePos();

// The calling thread's input state from now on: a pump sets it as it takes an input message
// (PostInputMessage) and clears it once the message is handled; a backend that handles an event
// at once sets it for that event's scope (StInputState). Without one, GetKeyState is live.
void SetInputState(const SInputState& state);
void ClearInputState();
// Makes `state` the calling thread's input state for the scope, then restores the one before.
class StInputState {
 public:
  explicit StInputState(const SInputState& state);
  ~StInputState();
  StInputState(const StInputState&) = delete;
  StInputState& operator=(const StInputState&) = delete;

 private:
  bool mHad;
  SInputState mPrevious;
};

using KeyStateHook = SHORT (*)(int virtualKey);
// Installs the backend's live key query; null restores the headless answer (every key up).
void SetKeyStateHook(KeyStateHook hook);
