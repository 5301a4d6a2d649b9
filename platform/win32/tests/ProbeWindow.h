/*
 * Lets a test watch and steer what reaches its windows. The constructor registers one window class
 * whose procedure forwards to the current CProbeClass; Handle records each message and then passes
 * it to the test's handler or to DefWindowProc. The procedure finds its object through a single
 * static pointer, so one probe may live at a time and its windows must be gone before it is. A
 * mutex guards the record and the handlers, which windows on several threads may share.
 */
#pragma once
// A window class for tests: records the messages its windows receive and lets a test answer
// chosen messages itself.
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "win32/Message.h"
#include "win32/Paint.h"
#include "win32/Thread.h"

struct SReceived {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // The thread the window procedure ran on, which need not be the one that sent the message.
  DWORD thread;
};

class CProbeClass {
 public:
  using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

  CProbeClass() {
    sCurrent = this;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = kName;
    RegisterClass(&windowClass);
  }
  ~CProbeClass() {
    UnregisterClass(kName, nullptr);
    sCurrent = nullptr;
  }

  static constexpr const char* kName = "Probe";

  HWND Create(const char* title, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
              int id = 0) {
    // The id travels in the menu argument, which for a child window holds its identifier.
    return CreateWindowEx(0, kName, title, style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }

  // Handles one message kind instead of DefWindowProc.
  void On(UINT message, Handler handler) {
    // A second handler for the same message replaces the first.
    std::lock_guard lock(mLock);
    mHandlers[message] = std::move(handler);
  }

  // The messages received so far of the listed kinds, in order.
  std::vector<SReceived> Received(std::vector<UINT> kinds) const {
    std::lock_guard lock(mLock);
    std::vector<SReceived> picked;
    for (const SReceived& r : mReceived)
      if (std::find(kinds.begin(), kinds.end(), r.message) != kinds.end()) picked.push_back(r);
    return picked;
  }
  std::vector<UINT> Kinds(std::vector<UINT> kinds) const {
    std::vector<UINT> picked;
    for (const SReceived& r : Received(kinds)) picked.push_back(r.message);
    return picked;
  }
  // Handlers may capture a test's locals: drop them before the test's windows go.
  void ForgetHandlers() {
    std::lock_guard lock(mLock);
    mHandlers.clear();
  }
  void Clear() {
    // Empties the record but leaves the handlers in place.
    std::lock_guard lock(mLock);
    mReceived.clear();
  }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return sCurrent->Handle(window, message, wParam, lParam);
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Copied under the lock and called after it is released. A handler may send messages or call
    // On, which would lock the same non-recursive mutex again and hang; the copy also survives
    // being replaced meanwhile.
    Handler handler;
    {
      std::lock_guard lock(mLock);
      // Recorded before the handler runs, so messages sent from inside it come later in the list
      // than the one that caused them.
      mReceived.push_back({window, message, wParam, lParam, GetCurrentThreadId()});
      auto found = mHandlers.find(message);
      if (found != mHandlers.end()) handler = found->second;
    }
    return handler ? handler(window, wParam, lParam)
                   : DefWindowProc(window, message, wParam, lParam);
  }

  static inline CProbeClass* sCurrent = nullptr;
  mutable std::mutex mLock;
  std::map<UINT, Handler> mHandlers;
  std::vector<SReceived> mReceived;
};
