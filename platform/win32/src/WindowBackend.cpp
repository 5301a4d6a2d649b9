#include "win32/WindowBackend.h"

#include <atomic>

#include "win32/Message.h"

namespace {

CWindowBackend sHeadless;
std::atomic<CWindowBackend*> sBackend{&sHeadless};

}  // namespace

int CWindowBackend::RunLoop() {
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  return static_cast<int>(message.wParam);
}

void SetWindowBackend(CWindowBackend* backend) {
  sBackend.store(backend ? backend : &sHeadless, std::memory_order_release);
}

CWindowBackend& GetWindowBackend() { return *sBackend.load(std::memory_order_acquire); }
