/*
 * Ties a type code to a factory and keeps itself registered for its lifetime unless built as
 * Unlisted.
 */
#include "enginebase/CMetaClass.h"

#include "enginebase/CMetaClassController.h"

CMetaClass::CMetaClass(LONG type, Factory factory) : mType(type), mFactory(factory), mListed(true) {
  CMetaClassController::AddMetaClass(this);
}

// Needed inside the registry's own constructor, where registering would re-enter ClassList.
CMetaClass::CMetaClass(LONG type, Factory factory, Unlisted)
    : mType(type), mFactory(factory), mListed(false) {}

CMetaClass::~CMetaClass() {
  if (mListed) CMetaClassController::RemoveMetaClass(this);
}

CPersistObject* CMetaClass::CreateOne() const { return mFactory ? mFactory() : nullptr; }
