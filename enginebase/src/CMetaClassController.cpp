#include "enginebase/CMetaClassController.h"

#include "enginebase/CMetaClass.h"
#include "enginebase/CPersistList.h"
#include "enginebase/CPointerList.h"

// Built on the first registration or lookup, whichever library's initialisation comes first. It
// is destroyed after every static metaclass, since each of those finished construction after it.
CPointerList& CMetaClassController::ClassList() {
  struct Registry {
    CMetaClass listClass{kPersistListType, &CPersistList::Create, CMetaClass::Unlisted{}};
    CPointerList classes;
    Registry() { classes.Add(&listClass); }
  };
  static Registry registry;
  return registry.classes;
}

// Always appended: lookups take the first of a code, and a later one with the same code takes
// over when the first is unregistered.
void CMetaClassController::AddMetaClass(CMetaClass* metaClass) { ClassList().Add(metaClass); }

void CMetaClassController::RemoveMetaClass(CMetaClass* metaClass) { ClassList().Remove(metaClass); }

CMetaClass* CMetaClassController::GetMetaClass(LONG type) {
  const CPointerList& classes = ClassList();
  for (int i = 0; i < classes.GetItemCount(); ++i) {
    auto* metaClass = static_cast<CMetaClass*>(classes.GetAt(i));
    if (metaClass->GetType() == type) return metaClass;
  }
  return nullptr;
}

CPersistObject* CMetaClassController::CreateOne(LONG type) {
  const CMetaClass* metaClass = GetMetaClass(type);
  return metaClass ? metaClass->CreateOne() : nullptr;
}
