#pragma once
// The text load every persistent object uses, and whole files in the binary persistence form.
#include "mfc/CString.h"

class CPersistObject;
class CPersistStorage;

class UPersistUtils {
 public:
  // Loads one text saved with CPersistStorage::Save(const char*): its length, then the text. The
  // stored length is not trusted: the text is never longer than what the storage holds (its
  // byte image, or one ini value of at most 1,022 bytes).
  static void Load(CPersistStorage& storage, CString& string);

  // Writes the object's binary record as the whole file, replacing it in one step. False when
  // the file cannot be written.
  static bool Save(const char* path, const CPersistObject& object);
  // Reads the whole file into the object. False, with the object untouched, when the file
  // cannot be read or holds more than a handle can (CHandle::kMaxSize); false too when its record ends early or is unreadable (the object then
  // holds what could be read).
  static bool Load(const char* path, CPersistObject& object);
};
