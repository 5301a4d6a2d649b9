#pragma once
// Kernel object handles. Every object a HANDLE names derives from CKernelObject, so that
// CloseHandle can release any kind of them and refuse what is not a live handle.
#include <memory>

#include "win32/Types.h"

class CKernelObject {
 public:
  CKernelObject() = default;
  CKernelObject(const CKernelObject&) = delete;
  CKernelObject& operator=(const CKernelObject&) = delete;
  virtual ~CKernelObject() = default;
};

// Registers a new object and returns its handle; the handle owns the object.
HANDLE RegisterKernelObject(CKernelObject* object);
// The live object behind a handle, or null. It stays alive while the caller holds it, even when
// another thread closes the handle meanwhile (a wait in progress keeps its object).
std::shared_ptr<CKernelObject> LookUpKernelObject(HANDLE handle);

// Deletes the object; FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);
