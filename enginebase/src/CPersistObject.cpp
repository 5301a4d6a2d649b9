/*
 * Gives persistent objects their identity and frames each one as a record in a stream. Save writes
 * serial, object id and version and then lets SaveSelf add the content; Load reads the same fields
 * in the same order before LoadSelf. SaveComplete puts the type number in front, which
 * LoadComplete needs to create the object it then loads. The serial and the next id come from two
 * atomic counters shared by all objects.
 */
#include "enginebase/CPersistObject.h"

#include <atomic>

#include "enginebase/CMetaClassController.h"
#include "enginebase/CPersistStorage.h"

namespace {

// Constant-initialised, and atomic because worker threads construct objects too.
std::atomic<ULONG> sSerial{0};
std::atomic<ULONG> sObjectId{0};

// Objects constructed after a load never reuse a loaded id.
void RaiseObjectIdAbove(ULONG loaded) {
  // A failed exchange refreshes next, so the loop also ends when another thread has raised the
  // counter far enough. With the counter at 5, a loaded id of 9 makes it 10; a loaded id of 3
  // changes nothing.
  ULONG next = sObjectId.load();
  while (loaded >= next && !sObjectId.compare_exchange_weak(next, loaded + 1)) {
  }
}

}  // namespace

CPersistObject::CPersistObject() : mSerial(sSerial.load()), mObjectId(sObjectId.fetch_add(1)) {}

// A copy is a new object with its own id; nothing is taken from the source.
CPersistObject::CPersistObject(const CPersistObject&) : CPersistObject() {}

// Assignment keeps the identity of the target, so derived operators can call it and copy only
// their content.
CPersistObject& CPersistObject::operator=(const CPersistObject&) { return *this; }

LONG CPersistObject::GetObjectType() const { return 0; }

bool CPersistObject::IsInstanceOf(LONG) const { return false; }

bool CPersistObject::IsList() const { return false; }

dropType CPersistObject::Accept(CPersistObject*) { return kDropRefused; }

void CPersistObject::Clean() {}

CPersistObject* CPersistObject::Clone() const { return new CPersistObject; }

void CPersistObject::Save(CPersistStorage& storage) const {
  storage.Save(mSerial);
  storage.Save(mObjectId);
  storage.Save(kVersion);
  SaveSelf(storage);
}

void CPersistObject::Load(CPersistStorage& storage) {
  Clean();
  // A refused record reads nothing and must not reach LeaveRecord, because EnterRecord did not
  // raise the depth.
  if (!storage.EnterRecord()) return;
  storage.Load(mSerial);
  storage.Load(mObjectId);
  storage.Load(mVersion);
  LoadSelf(storage);
  storage.LeaveRecord();
  RaiseObjectIdAbove(mObjectId);
  // During LoadSelf the field held the version from the stream; from here on the object counts as
  // current.
  mVersion = kVersion;
  Notify(kObjectChangedCode, 0, 0);
}

void CPersistObject::SaveSelf(CPersistStorage&) const {}

void CPersistObject::LoadSelf(CPersistStorage&) {}

void CPersistObject::SaveComplete(CPersistStorage& storage) const {
  storage.Save(GetObjectType());
  Save(storage);
}

// Returns null, with the storage marked failed, when no object can be created for the type. A
// failure inside Load still returns the object, so callers must ask the storage as well.
CPersistObject* CPersistObject::LoadComplete(CPersistStorage& storage) {
  LONG type = 0;
  storage.Load(type);
  CPersistObject* object = CMetaClassController::CreateOne(type);
  if (object)
    object->Load(storage);
  else
    storage.SetFailed();
  return object;
}

void CPersistObject::SetSerial(ULONG serial) { sSerial.store(serial); }
