#pragma once
// The root interface of every COM object, class factories, and the persistent class id.
//
// Interfaces are abstract structs with their methods in the standard order. An object hands out
// each of its interfaces through QueryInterface with one reference added and deletes itself when
// Release takes the last one away; callers never delete through an interface.
#include "com/Guid.h"
#include "com/HResult.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};
using LPUNKNOWN = IUnknown*;
inline constexpr IID IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

// A class's object maker, handed out by an in-process server's DllGetClassObject.
struct IClassFactory : IUnknown {
  // `outer` is the controlling unknown when the new object is to be aggregated, else null.
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  // Keeps the server loaded while locked.
  virtual HRESULT LockServer(BOOL lock) = 0;
};
inline constexpr IID IID_IClassFactory = MakeGuid("{00000001-0000-0000-C000-000000000046}");

struct IPersist : IUnknown {
  virtual HRESULT GetClassID(CLSID* classId) = 0;
};
inline constexpr IID IID_IPersist = MakeGuid("{0000010C-0000-0000-C000-000000000046}");
