#include "uikit/UPersistStorage.h"

#include <string>

#include "enginebase/CPersistObject.h"
#include "uikit/CPersistFilePrompt.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/StCrashGuard.h"
#include "win32/Folders.h"

namespace {

constexpr const char* kSection = "Settings";

CPersistFilePrompt* sFilePrompt = nullptr;

// The one filter of a prompt: "*.lxb" and "Zelkin Lustrex List(*.lxb)".
struct SPromptFilter {
  SPromptFilter(const char* extension, const char* description)
      : pattern(CString("*.") + extension), text(CString(description) + "(" + pattern + ")") {}
  CString pattern;
  CString text;
};

// The data folder's file; "" (which no write accepts) when the folder cannot be made.
std::string DataFile(const char* name) {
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

void UPersistStorage::SetFilePrompt(CPersistFilePrompt* prompt) { sFilePrompt = prompt; }

bool UPersistStorage::PromptSave(const CPersistObject& object, const char* extension,
                                 const char* description) {
  const SPromptFilter filter(extension, description);
  CString path;
  if (!sFilePrompt || !sFilePrompt->ChooseSaveFile(filter.pattern, filter.text, path)) return false;
  if (SaveFile(object, path)) return true;
  sFilePrompt->ReportSaveFailure(path);
  return false;
}

bool UPersistStorage::PromptLoad(CPersistObject& object, const char* extension,
                                 const char* description) {
  const SPromptFilter filter(extension, description);
  CString path;
  if (!sFilePrompt || !sFilePrompt->ChooseOpenFile(filter.pattern, filter.text, path)) return false;
  CRegistryPersistStorage storage(kSection, path);
  return Load(object, storage);
}

bool UPersistStorage::DefaultSave(const CPersistObject& object, const char* fileName) {
  return SaveFile(object, DataFile(fileName).c_str());
}

bool UPersistStorage::DefaultLoad(CPersistObject& object, const char* fileName) {
  const StCrashGuard guard;
  if (StCrashGuard::CrashedLastTime()) return false;
  CRegistryPersistStorage storage(kSection, DataFile(fileName).c_str());
  return storage.HasData() && Load(object, storage);
}
