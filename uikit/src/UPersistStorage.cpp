/*
 * Moves an object's state to and from settings files, either at a path the user picks or at a
 * fixed name in the data folder. The object itself reads or writes its fields; the storage passed
 * to it stands between it and the file. Both file-saving routes meet in SaveFile, whose result is
 * that of the storage's commit. Both file-loading routes build a storage on the path and pass it
 * to Load.
 */
#include "uikit/UPersistStorage.h"

#include <string>

#include "enginebase/CPersistObject.h"
#include "mfc/CWinApp.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/StCrashGuard.h"
#include "win32/Folders.h"

namespace {

constexpr const char* kSection = "Settings";

// A prompter with the one filter of its files: "*.lxb", "Zelkin Lustrex List(*.lxb)".
class CPersistFilePrompter : public CFilePrompter {
 public:
  CPersistFilePrompter(const char* extension, const char* description) {
    const CString pattern = CString("*.") + extension;
    AddFilter(pattern, CString(description) + "(" + pattern + ")");
  }
};

// The data folder's file; "" (which no write accepts) when the folder cannot be made.
std::string DataFile(const char* name) {
  // The name is appended directly, so the folder string has to end with its separator.
  const std::string folder = GetDataFolder();
  return folder.empty() ? "" : folder + name;
}

bool SaveFile(const CPersistObject& object, const char* path) {
  CRegistryPersistStorage storage(kSection, path);
  UPersistStorage::Save(object, storage);
  return storage.Commit();
}

}  // namespace

bool UPersistStorage::Save(const CPersistObject& object, CPersistStorage& storage) {
  object.Save(storage);
  return true;
}

bool UPersistStorage::Load(CPersistObject& object, CPersistStorage& storage) {
  object.Load(storage);
  return true;
}

bool UPersistStorage::PromptSave(const CPersistObject& object, const char* extension,
                                 const char* description) {
  CPersistFilePrompter prompter(extension, description);
  // A cancelled dialog and a failed write both return false; only the failed write shows a
  // message.
  if (!prompter.PromptSaveAs()) return false;
  const CString path = prompter.GetFile(0);
  if (SaveFile(object, path)) return true;
  AfxMessageBox("Failed to save the file " + path + ".", MB_OK | MB_ICONERROR);
  return false;
}

bool UPersistStorage::PromptLoad(CPersistObject& object, const char* extension,
                                 const char* description) {
  CPersistFilePrompter prompter(extension, description);
  if (!prompter.PromptOpen(false)) return false;
  CRegistryPersistStorage storage(kSection, prompter.GetFile(0));
  return Load(object, storage);
}

bool UPersistStorage::DefaultSave(const CPersistObject& object, const char* fileName) {
  return SaveFile(object, DataFile(fileName).c_str());
}

bool UPersistStorage::DefaultLoad(CPersistObject& object, const char* fileName) {
  // Created before the check and alive until return, so the guard spans the whole load.
  const StCrashGuard guard;
  if (StCrashGuard::CrashedLastTime()) return false;
  CRegistryPersistStorage storage(kSection, DataFile(fileName).c_str());
  // A file without data returns false before the object's Load is called.
  return storage.HasData() && Load(object, storage);
}
