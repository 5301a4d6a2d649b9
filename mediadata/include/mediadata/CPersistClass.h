#pragma once
// What every class of the data model shares: its type code (Self::kType) answers GetObjectType
// and IsInstanceOf up the chain of bases, Clone is a default-constructed object assigned from
// this one, Create is the factory that the class's metaclass registers, and every property
// setter goes through ChangeProperty.
//
//   class CImageInfo : public CPersistClass<CImageInfo, CPersistObject> { ... };
#include <type_traits>

#include "enginebase/CPersistObject.h"
#include "mfc/CString.h"

class CMetaClass;

// An ini file keeps one value per line, so a text with a line break would read back as other keys.
inline bool HasLineBreak(const CString& text) {
  return text.Find('\n') >= 0 || text.Find('\r') >= 0;
}

template <class Self, class Base>
class CPersistClass : public Base {
 public:
  using Base::Base;

  static CPersistObject* Create() { return new Self; }

  LONG GetObjectType() const override { return Self::kType; }
  bool IsInstanceOf(LONG type) const override {
    return type == Self::kType || Base::IsInstanceOf(type);
  }
  // A fresh object id and no listeners; values, members and list items copied.
  CPersistObject* Clone() const override {
    auto* copy = new Self;
    *copy = static_cast<const Self&>(*this);
    return copy;
  }

 protected:
  // The setter protocol. A validated value equal to the stored one, or a text with a line break,
  // changes nothing and returns false. Otherwise the value is stored and announced with its code,
  // and only then does the side effect run, so that listeners hear the property before whatever
  // the side effect sets in turn.
  template <class T, class Owner>
  bool ChangeProperty(T& stored, const std::type_identity_t<T>& value, LONG code,
                      void (Owner::*sideEffect)()) {
    if constexpr (std::is_same_v<T, CString>) {
      if (HasLineBreak(value)) return false;
    }
    if (stored == value) return false;
    stored = value;
    this->Notify(code, 0, 0);
    (static_cast<Self*>(this)->*sideEffect)();
    return true;
  }
};
