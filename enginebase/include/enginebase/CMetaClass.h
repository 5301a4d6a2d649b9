#pragma once
// A persistent class's type code and factory. A metaclass registers itself with
// CMetaClassController for as long as it lives, so a static metaclass per class is the
// registration: construct it with its code and factory during the library's static
// initialisation and it is listed, whatever order the libraries and files are initialised in.
//
//   const CMetaClass CVideoType::sMetaClass(kVideoTypeCode, &CVideoType::Create);
//
// When two metaclasses share a code, the one registered first creates the objects. Static
// objects of one file are constructed in the order they are written, so a library whose
// registration order matters registers those classes from one file.
#include "win32/Types.h"

class CPersistObject;

class CMetaClass {
 public:
  using Factory = CPersistObject* (*)();

  CMetaClass(LONG type, Factory factory);
  CMetaClass(const CMetaClass&) = delete;
  CMetaClass& operator=(const CMetaClass&) = delete;
  virtual ~CMetaClass();

  LONG GetType() const { return mType; }
  // A new, empty object owned by the caller; null without a factory.
  CPersistObject* CreateOne() const;

 private:
  friend class CMetaClassController;
  struct Unlisted {};
  // For the registry's own entries, which it lists itself and outlive every lookup.
  CMetaClass(LONG type, Factory factory, Unlisted);

  LONG mType;
  Factory mFactory;
  bool mListed;
};
