#pragma once
// Shared by the persistence tests: a small persistent class, a listener that records what it
// hears, and the plain (unsubstituted) bytes of a storage.
#include <string>
#include <vector>

#include "enginebase/CBroadcaster.h"
#include "enginebase/CPersistObject.h"
#include "enginebase/CPersistStorage.h"

constexpr LONG kTestItemType = MakeFourCharCode("tsti");

// Registered by a static metaclass of the test binary, as other libraries register theirs.
class CTestItem : public CPersistObject {
 public:
  explicit CTestItem(LONG value = 0, std::string text = "")
      : mValue(value), mText(std::move(text)) {
    ++sLiving;
  }
  CTestItem(const CTestItem& other)
      : CPersistObject(other), mValue(other.mValue), mText(other.mText) {
    ++sLiving;
  }
  CTestItem& operator=(const CTestItem&) = default;
  ~CTestItem() override { --sLiving; }

  static CPersistObject* Create() { return new CTestItem; }

  LONG GetObjectType() const override { return kTestItemType; }
  bool IsInstanceOf(LONG type) const override {
    return type == kTestItemType || CPersistObject::IsInstanceOf(type);
  }
  void Clean() override {
    mValue = 0;
    mText.clear();
  }
  CPersistObject* Clone() const override { return new CTestItem(*this); }
  void SaveSelf(CPersistStorage& storage) const override {
    CPersistObject::SaveSelf(storage);
    storage.Save(mValue);
    storage.Save(mText.c_str());
  }
  void LoadSelf(CPersistStorage& storage) override {
    CPersistObject::LoadSelf(storage);
    versionDuringLoad = GetVersion();
    storage.Load(mValue);
    char text[64];
    storage.Load(text, sizeof text);
    mText = text;
  }

  LONG mValue;
  std::string mText;
  ULONG versionDuringLoad = 0;

  static int sLiving;
};

struct SHeard {
  LONG code;
  LONG_PTR value1;
  LONG_PTR value2;
  bool operator==(const SHeard&) const = default;
};

class CRecordingListener : public CListener {
 public:
  bool Respond(LONG code, CBroadcaster*, LONG_PTR value1, LONG_PTR value2) override {
    heard.push_back({code, value1, value2});
    return true;
  }
  std::vector<SHeard> heard;
};

using Bytes = std::vector<unsigned char>;

// What the storage holds, with the substitution undone.
Bytes PlainBytes(CPersistStorage& storage);
// Gives `to` the bytes of `from`, as a file load does.
void CopyStream(CPersistStorage& from, CPersistStorage& to);
// A storage holding these plain bytes.
void FillPlain(CPersistStorage& storage, const Bytes& plain);
// The four big-endian bytes of a 32-bit value.
Bytes Be32(ULONG value);
Bytes Join(std::initializer_list<Bytes> parts);
