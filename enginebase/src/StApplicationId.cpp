/*
 * Keeps a pointer to one registered object, whose number Id() returns. Construction from a number
 * registers only while the slot is empty, and a copy never registers. Once the registered object
 * dies, Id() gives 0 until another is constructed from a number.
 */
#include "enginebase/StApplicationId.h"

StApplicationId* StApplicationId::sId = nullptr;

StApplicationId::StApplicationId(ULONG id) : mId(id) {
  if (!sId) sId = this;
}

StApplicationId::StApplicationId(const StApplicationId& other) : mId(other.mId) {}

StApplicationId& StApplicationId::operator=(const StApplicationId& other) {
  mId = other.mId;
  return *this;
}

StApplicationId::~StApplicationId() {
  if (sId == this) sId = nullptr;
}

ULONG StApplicationId::Id() { return sId ? sId->mId : 0; }
