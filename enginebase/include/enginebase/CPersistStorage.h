#pragma once
// The storage persistent objects save into and load from, one Save and one Load per value type.
// This class is also the binary form: an in-memory byte stream with no header and no tags,
// integers big-endian, floating point little-endian, every byte passed through a fixed
// substitution table. Other storages override every operation.
//
// A load that needs more bytes than remain, or any load after one failed, yields zero (empty
// texts and handles) and leaves the storage failed; so does a caller's SetFailed. The failure
// is sticky for the life of the storage.
#include "enginebase/CHandle.h"

class CPersistStorage {
 public:
  CPersistStorage() = default;
  CPersistStorage(const CPersistStorage&) = delete;
  CPersistStorage& operator=(const CPersistStorage&) = delete;
  virtual ~CPersistStorage() = default;

  // Length (4 bytes) then the handle's bytes.
  virtual void Save(const CHandle& handle);
  // Length including the NUL (4 bytes) then the text and its NUL.
  virtual void Save(const char* text);
  virtual void Save(float value);
  virtual void Save(double value);
  virtual void Save(LONG value);
  virtual void Save(ULONG value);
  virtual void Save(short value);
  virtual void Save(unsigned short value);
  virtual void Save(bool value);
  virtual void Save(char value);
  virtual void Save(unsigned char value);
  // The bytes as they are, without a length. Every other Save goes through this one.
  virtual void Save(const unsigned char* data, ULONG count);

  // Rewinds to the start when restart is true or when nothing was read yet.
  virtual void ResetLoad(bool restart);

  // A stored length beyond the remaining bytes fails and leaves the handle empty.
  virtual void Load(CHandle& handle);
  virtual void Load(LONG* value);
  // Writes at most capacity bytes, always NUL-terminated when capacity > 0; a longer stored
  // text is cut and the rest of it skipped, so the values after it still read right.
  virtual void Load(char* text, ULONG capacity);
  virtual void Load(float& value);
  virtual void Load(double& value);
  virtual void Load(LONG& value);
  virtual void Load(ULONG& value);
  virtual void Load(short& value);
  virtual void Load(unsigned short& value);
  virtual void Load(bool& value);
  virtual void Load(char& value);
  virtual void Load(unsigned char& value);
  // Every other Load goes through this one; on failure the count bytes are zeroed.
  virtual void Load(unsigned char* data, ULONG count);

  // The stored (substituted) bytes; the storage keeps them.
  virtual unsigned char* GetData(ULONG& count);
  // Replaces the stored bytes with a copy; the read position is left alone. More than
  // CHandle::kMaxSize bytes are refused: the storage is then empty and failed.
  virtual void SetData(const unsigned char* data, ULONG count);

  // Records (CPersistObject::Load) inside each other at most kMaxNesting deep, so that a crafted
  // file of lists in lists cannot exhaust the stack.
  static constexpr int kMaxNesting = 100;
  // Enters one more record: false, with the storage failed, beyond kMaxNesting. Each true is
  // matched by one LeaveRecord.
  bool EnterRecord();
  void LeaveRecord() { --mNesting; }
  // Whether a record entered now would be refused.
  bool IsNestingFull() const { return mNesting >= kMaxNesting; }

  bool HasFailed() const { return mFailed; }
  // For readers that find the stream unusable, such as an unknown type code.
  void SetFailed() { mFailed = true; }

 private:
  enum EByteOrder { kBigEndian, kLittleEndian };
  void SaveBits(ULONGLONG bits, int size, EByteOrder order);
  ULONGLONG LoadBits(int size, EByteOrder order);

  ULONG Remaining();
  void Skip(ULONG count);

  CHandle mBytes;
  ULONG mReadOffset = 0;
  bool mReading = false;
  bool mFailed = false;
  int mNesting = 0;
};
