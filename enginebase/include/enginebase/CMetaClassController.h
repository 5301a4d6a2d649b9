#pragma once
// The registry of metaclasses, in registration order. It is built on first use, with the
// persistent list's metaclass as its first entry, so registrations during any library's static
// initialisation find it ready.
#include "win32/Types.h"

class CMetaClass;
class CPersistObject;
class CPointerList;

class CMetaClassController {
 public:
  CMetaClassController() = delete;

  // The first registered metaclass with this code, or null.
  static CMetaClass* GetMetaClass(LONG type);
  // A new object of the class registered for the code (owned by the caller), or null.
  static CPersistObject* CreateOne(LONG type);

 private:
  friend class CMetaClass;
  static void AddMetaClass(CMetaClass* metaClass);
  static void RemoveMetaClass(CMetaClass* metaClass);
  static CPointerList& ClassList();
};
