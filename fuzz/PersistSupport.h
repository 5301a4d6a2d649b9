#pragma once
// Shared by the harnesses of saved objects: the application they load for, and the binary stream
// of an object.
#include <string>

#include "FuzzSupport.h"
#include "enginebase/CPersistObject.h"
#include "enginebase/CPersistStorage.h"
#include "enginebase/StApplicationId.h"

namespace fuzz {

// The whole LLVMFuzzerInitialize of a harness of saved objects.
inline int InitializeForLustrex() {
  UseTemporaryFolders();
  static const StApplicationId application(kLustrexApplicationId);
  return 0;
}

// The type code and the record, as CPersistObject::LoadComplete reads them.
inline std::string Stream(const CPersistObject& object) {
  CPersistStorage storage;
  object.SaveComplete(storage);
  ULONG count = 0;
  const unsigned char* bytes = storage.GetData(count);
  return std::string(reinterpret_cast<const char*>(bytes), count);
}

}  // namespace fuzz
