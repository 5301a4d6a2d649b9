#pragma once
// Whole persistent objects in the ini form of CRegistryPersistStorage, section "Settings": in a
// file the user chooses, or in a file of the data folder kept between runs.
class CPersistObject;
class CPersistStorage;

class UPersistStorage {
 public:
  // The object's Save or Load with the storage.
  static bool Save(const CPersistObject& object, CPersistStorage& storage);
  static bool Load(CPersistObject& object, CPersistStorage& storage);

  // Asks for a file in the file prompt (CFilePrompter) with the one filter "*." + extension,
  // shown as the description followed by "(*.extension)", and saves the object into it or loads
  // it from it. False when the prompt was cancelled; PromptSave is false too when the file could
  // not be written, which a message box tells the user. A load never writes to the file it reads.
  static bool PromptSave(const CPersistObject& object, const char* extension,
                         const char* description);
  static bool PromptLoad(CPersistObject& object, const char* extension, const char* description);

  // Saves the object into the data folder's file of that name; false when it was not written.
  static bool DefaultSave(const CPersistObject& object, const char* fileName);
  // Loads the object from the data folder's file of that name, guarded by StCrashGuard: false,
  // with the object untouched, when the last guarded load never ended (that load is skipped
  // once) or when the file holds no saved data.
  static bool DefaultLoad(CPersistObject& object, const char* fileName);
};
