/*
 * Saves and loads the sample records one field at a time. The storage is given values without
 * names, so each LoadSelf must read in exactly the order its SaveSelf writes.
 */
#include "PersistSamples.h"

#include "enginebase/CPersistStorage.h"
#include "uikit/UPersistUtils.h"

// Ties the type code to the function that makes an empty object, which LoadSelf can then fill.
const CMetaClass CSamplePair::sMetaClass(kSamplePairType, &CSamplePair::Create);

void CSamplePair::Clean() {
  mNumber = 0;
  mText.Empty();
}

void CSamplePair::SaveSelf(CPersistStorage& storage) const {
  storage.Save(mNumber);
  // Passed as a C string, so a text is saved only up to its first null character.
  storage.Save(static_cast<const char*>(mText));
}

void CSamplePair::LoadSelf(CPersistStorage& storage) {
  storage.Load(&mNumber);
  UPersistUtils::Load(storage, mText);
}

void CAllValues::SaveSelf(CPersistStorage& storage) const {
  storage.Save(mLong);
  storage.Save(mUnsignedLong);
  storage.Save(mShort);
  storage.Save(mUnsignedShort);
  storage.Save(mChar);
  storage.Save(mUnsignedChar);
  storage.Save(mBool);
  storage.Save(mFloat);
  storage.Save(mDouble);
  storage.Save(static_cast<const char*>(mText));
}

void CAllValues::LoadSelf(CPersistStorage& storage) {
  storage.Load(mLong);
  storage.Load(mUnsignedLong);
  storage.Load(mShort);
  storage.Load(mUnsignedShort);
  storage.Load(mChar);
  storage.Load(mUnsignedChar);
  storage.Load(mBool);
  storage.Load(mFloat);
  storage.Load(mDouble);
  UPersistUtils::Load(storage, mText);
}
