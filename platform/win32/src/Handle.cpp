/*
 * Maps handles to shared kernel objects, the handle being the object's own address. Registering
 * takes ownership, and a pointer from LookUpKernelObject keeps its object alive even if another
 * thread closes the handle meanwhile.
 */
#include "win32/Handle.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

std::mutex sLock;
std::unordered_map<HANDLE, std::shared_ptr<CKernelObject>>& Objects() {
  static auto* objects = new std::unordered_map<HANDLE, std::shared_ptr<CKernelObject>>;
  return *objects;
}

}  // namespace

HANDLE RegisterKernelObject(CKernelObject* object) {
  if (!object) return nullptr;
  std::lock_guard lock(sLock);
  Objects().emplace(object, std::shared_ptr<CKernelObject>(object));
  return object;
}

std::shared_ptr<CKernelObject> LookUpKernelObject(HANDLE handle) {
  std::lock_guard lock(sLock);
  auto found = Objects().find(handle);
  return found == Objects().end() ? nullptr : found->second;
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<CKernelObject> object;
  {
    std::lock_guard lock(sLock);
    auto found = Objects().find(handle);
    if (found == Objects().end()) return FALSE;
    // Moved out so that a last reference is released after the lock; a destructor that closes
    // another handle would otherwise deadlock.
    object = std::move(found->second);
    Objects().erase(found);
  }
  return TRUE;
}
