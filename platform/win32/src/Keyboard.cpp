/*
 * Answers key-state and pointer queries from an input state recorded per thread, or live through
 * the hook and GetCursorPos when none is set. The message pump sets that state while an input
 * message is handled, so a handler sees the keys as they were when the message was made. The hook
 * is shared by all threads.
 */
#include "win32/Keyboard.h"

#include <atomic>
#include <optional>

#include "win32/Cursor.h"
#include "win32/Message.h"

namespace {

std::atomic<KeyStateHook> sHook{nullptr};

std::optional<SInputState>& Current() {
  thread_local std::optional<SInputState> state;
  return state;
}

// The recorded answer for the keys an input state carries; nothing for the others.
std::optional<bool> RecordedDown(const SInputState& state, int virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT: return state.shift;
    case VK_CONTROL: return state.control;
    case VK_MENU: return state.alt;
    case VK_LBUTTON: return state.leftButton;
    case VK_RBUTTON: return state.rightButton;
    case VK_MBUTTON: return state.middleButton;
    default: return std::nullopt;
  }
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
  // The recorded state covers six keys; the rest fall through to the live hook even while a state
  // is set.
  if (const auto& state = Current())
    if (const std::optional<bool> down = RecordedDown(*state, virtualKey))
      return *down ? static_cast<SHORT>(0x8000) : SHORT{0};
  return GetAsyncKeyState(virtualKey);
}

SHORT GetAsyncKeyState(int virtualKey) {
  KeyStateHook hook = sHook.load(std::memory_order_acquire);
  return hook ? hook(virtualKey) : SHORT{0};
}

DWORD GetMessagePos() {
  POINT at{};
  if (Current())
    at = Current()->cursor;
  else
    GetCursorPos(&at);
  return static_cast<DWORD>(MAKELONG(at.x, at.y));
}

void SetInputState(const SInputState& state) { Current() = state; }

void ClearInputState() { Current().reset(); }

StInputState::StInputState(const SInputState& state)
    : mHad(Current().has_value()), mPrevious(Current().value_or(SInputState{})) {
  Current() = state;
}

StInputState::~StInputState() {
  // Puts the outer state back, so that nested scopes unwind in order.
  if (mHad)
    Current() = mPrevious;
  else
    Current().reset();
}

void SetKeyStateHook(KeyStateHook hook) { sHook.store(hook, std::memory_order_release); }
