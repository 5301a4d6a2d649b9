#pragma once
// Classes that the process itself provides, created by CoCreateInstance before any registered
// module is looked at: the runtime's system filters, and stand-ins that tests put in their place.
#include "com/Unknown.h"

// Makes a new object of the class and answers its interface `iid`; `outer` as for
// IClassFactory::CreateInstance.
using BuiltInClassFactory = HRESULT (*)(IUnknown* outer, REFIID iid, void** object);

// Makes the class creatable for the guard's lifetime. When several guards name the same class,
// the latest one alive serves it.
class StBuiltInClass {
 public:
  StBuiltInClass(REFCLSID clsid, BuiltInClassFactory factory);
  ~StBuiltInClass();
  StBuiltInClass(const StBuiltInClass&) = delete;
  StBuiltInClass& operator=(const StBuiltInClass&) = delete;
};
