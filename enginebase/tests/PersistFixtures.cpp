/*
 * Moves bytes in and out of storages in two forms: GetData and SetData carry them as stored, Save
 * and Load as plain values. PlainBytes joins the two by copying the stored form and loading from
 * the copy, while Be32 and Join build plain byte lists by hand.
 */
#include "PersistFixtures.h"

#include "enginebase/CMetaClass.h"

int CTestItem::sLiving = 0;

namespace {
// A namespace-scope object, so its constructor ties the type code to Create without a call from a
// test.
const CMetaClass sTestItemClass(kTestItemType, &CTestItem::Create);
}

void CopyStream(CPersistStorage& from, CPersistStorage& to) {
  ULONG count = 0;
  const unsigned char* data = from.GetData(count);
  to.SetData(data, count);
}

Bytes PlainBytes(CPersistStorage& storage) {
  // The load runs on this copy, so `storage` itself is not loaded from.
  CPersistStorage reader;
  CopyStream(storage, reader);
  ULONG count = 0;
  reader.GetData(count);
  Bytes plain(count);
  reader.Load(plain.data(), count);
  return plain;
}

void FillPlain(CPersistStorage& storage, const Bytes& plain) {
  storage.Save(plain.data(), static_cast<ULONG>(plain.size()));
}

Bytes Be32(ULONG value) {
  return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
          static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
