#include "win32/Keyboard.h"

#include <atomic>

namespace {
std::atomic<KeyStateHook> sHook{nullptr};
}

SHORT GetKeyState(int virtualKey) {
  KeyStateHook hook = sHook.load(std::memory_order_acquire);
  return hook ? hook(virtualKey) : SHORT{0};
}

void SetKeyStateHook(KeyStateHook hook) { sHook.store(hook, std::memory_order_release); }
