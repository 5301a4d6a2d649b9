#pragma once
// Base of every object the system saves. It saves itself field by field into a storage and loads
// itself back in place; as a broadcaster it announces each property change and the end of every
// load (kObjectChangedCode).
#include "enginebase/CBroadcaster.h"

class CPersistStorage;

// Four ASCII characters with the first in the highest byte: "list" is 0x6C697374.
constexpr LONG MakeFourCharCode(const char (&code)[5]) {
  ULONG value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(code[i]);
  return static_cast<LONG>(value);
}

constexpr LONG kObjectChangedCode = 1;

// Whether an object may be dropped onto another; no class accepts drops yet.
enum dropType { kDropRefused = 0 };

class CPersistObject : public CBroadcaster {
 public:
  static constexpr ULONG kVersion = 2000;

  CPersistObject();
  // A copy is a new object: a new id, no listeners, nothing of the base copied.
  CPersistObject(const CPersistObject& other);
  CPersistObject& operator=(const CPersistObject& other);
  ~CPersistObject() override = default;

  // 0 means no type.
  virtual LONG GetObjectType() const;
  // True for the code of this class or of one of its persistent bases.
  virtual bool IsInstanceOf(LONG type) const;
  virtual bool IsList() const;
  virtual dropType Accept(CPersistObject* dropped);
  // Resets the object's own fields before a load.
  virtual void Clean();
  // A new object of the same class with the same contents, owned by the caller.
  virtual CPersistObject* Clone() const;
  // The record: serial, object id and version (4 bytes each), then SaveSelf.
  virtual void Save(CPersistStorage& storage) const;
  // Cleans, reads the record and announces kObjectChangedCode. During LoadSelf GetVersion()
  // gives the version read; afterwards it is kVersion again. A record nested deeper than
  // CPersistStorage::kMaxNesting is not read: the object stays clean and the storage fails.
  virtual void Load(CPersistStorage& storage);
  virtual void SaveSelf(CPersistStorage& storage) const;
  virtual void LoadSelf(CPersistStorage& storage);

  // The type code, then the record; for objects whose class the reader does not know.
  void SaveComplete(CPersistStorage& storage) const;
  // A new object of the stored class, loaded (owned by the caller); null for an unknown code,
  // which also marks the storage failed.
  static CPersistObject* LoadComplete(CPersistStorage& storage);

  ULONG GetSerial() const { return mSerial; }
  ULONG GetObjectId() const { return mObjectId; }
  ULONG GetVersion() const { return mVersion; }
  // The serial of objects constructed from now on.
  static void SetSerial(ULONG serial);

 private:
  ULONG mSerial;
  ULONG mObjectId;
  ULONG mVersion = kVersion;
};
