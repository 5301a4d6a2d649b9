/*
 * Declares two records that write themselves to a storage and read themselves back, with public
 * fields so that a test can set and compare them directly.
 */
#pragma once
// Persistent classes for the storage tests: a number and a text, as most records hold, and one
// value of every stored type.
#include "enginebase/CMetaClass.h"
#include "enginebase/CPersistObject.h"
#include "mfc/CString.h"

constexpr LONG kSamplePairType = MakeFourCharCode("pair");

class CSamplePair : public CPersistObject {
 public:
  explicit CSamplePair(LONG number = 0, const char* text = "") : mNumber(number), mText(text) {}

  // The new object belongs to the caller, as does the one from Clone.
  static CPersistObject* Create() { return new CSamplePair; }

  LONG GetObjectType() const override { return kSamplePairType; }
  void Clean() override;
  CPersistObject* Clone() const override { return new CSamplePair(mNumber, mText); }
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

  LONG mNumber;
  CString mText;

  static const CMetaClass sMetaClass;
};

class CAllValues : public CPersistObject {
 public:
  // Assigning a fresh object resets the fields to their initializers, so a field added later is
  // cleaned as well, but it still has to be added to SaveSelf and LoadSelf.
  void Clean() override { *this = CAllValues(); }
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

  LONG mLong = 0;
  ULONG mUnsignedLong = 0;
  short mShort = 0;
  unsigned short mUnsignedShort = 0;
  char mChar = 0;
  unsigned char mUnsignedChar = 0;
  bool mBool = false;
  float mFloat = 0;
  double mDouble = 0;
  CString mText;
};
