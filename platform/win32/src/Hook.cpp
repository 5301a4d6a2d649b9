/*
 * Keeps a chain of window-creation hooks per thread and runs it from the newest to the oldest.
 * CallCreateHooks starts the newest, and an older hook runs only if the newer one passes the call
 * on through CallNextHookEx.
 */
#include <algorithm>
#include <vector>

#include "WindowCore.h"
#include "win32/Hook.h"
#include "win32/Thread.h"

struct HHOOK__ {
  HOOKPROC procedure;
};

namespace {

// The calling thread's hooks, oldest first.
std::vector<HHOOK>& Hooks() {
  thread_local std::vector<HHOOK> hooks;
  return hooks;
}

LRESULT CallFrom(std::size_t count, int code, WPARAM wParam, LPARAM lParam) {
  if (count == 0) return 0;
  return Hooks()[count - 1]->procedure(code, wParam, lParam);
}

}  // namespace

namespace wincore {

LRESULT CallCreateHooks(HWND window, CBT_CREATEWND* create) {
  return CallFrom(Hooks().size(), HCBT_CREATEWND, reinterpret_cast<WPARAM>(window),
                  reinterpret_cast<LPARAM>(create));
}

}  // namespace wincore

HHOOK SetWindowsHookEx(int id, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
  // Only WH_CBT hooks for the calling thread are taken, as the list is thread-local.
  if (id != WH_CBT || !procedure || threadId != GetCurrentThreadId()) return nullptr;
  return Hooks().emplace_back(new HHOOK__{procedure});
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto found = std::find(Hooks().begin(), Hooks().end(), hook);
  if (found == Hooks().end()) return FALSE;
  Hooks().erase(found);
  delete hook;
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto found = std::find(Hooks().begin(), Hooks().end(), hook);
  if (found == Hooks().end()) return 0;
  // A hook's index equals the number of older hooks: in A, B, C, hook B has index 1, so A runs
  // next.
  return CallFrom(static_cast<std::size_t>(found - Hooks().begin()), code, wParam, lParam);
}
