/*
 * Reads length-prefixed texts from a storage, and saves or loads a whole object as the byte image
 * of one file. The object goes through an in-memory CPersistStorage in both directions.
 */
#include "uikit/UPersistUtils.h"

#include <algorithm>
#include <string>

#include "enginebase/CPersistObject.h"
#include "enginebase/CPersistStorage.h"
#include "win32/AtomicFile.h"

namespace {

// A storage without a byte image is the ini form: one text is one ini value, read through a
// 1,023-byte limit.
constexpr ULONG kIniTextLimit = 1023;

ULONG StoredBytes(CPersistStorage& storage) {
  ULONG count = 0;
  return storage.GetData(count) ? count : kIniTextLimit;
}

}  // namespace

void UPersistUtils::Load(CPersistStorage& storage, CString& string) {
  ULONG length = 0;
  storage.Load(length);
  // The stored length is held to what the storage could contain: 5,000 in a 40-byte image reads
  // 40, and 0 reads 1. The extra zero byte ends the text for c_str().
  length = std::min(std::max<ULONG>(length, 1), StoredBytes(storage));
  std::string text(length + 1, '\0');
  storage.Load(reinterpret_cast<unsigned char*>(text.data()), length);
  string = text.c_str();
}

bool UPersistUtils::Save(const char* path, const CPersistObject& object) {
  if (!path) return false;
  CPersistStorage storage;
  object.Save(storage);
  ULONG count = 0;
  const unsigned char* bytes = storage.GetData(count);
  const std::string image =
      count ? std::string(reinterpret_cast<const char*>(bytes), count) : std::string();
  return RewriteFile(path, 0666, [&](std::string& content) {
    // Returning false reports that the file already holds this image.
    if (content == image) return false;
    content = image;
    return true;
  });
}

bool UPersistUtils::Load(const char* path, CPersistObject& object) {
  std::string content;
  if (!path || !ReadWholeFile(path, content, CHandle::kMaxSize)) return false;
  CPersistStorage storage;
  storage.SetData(reinterpret_cast<const unsigned char*>(content.data()),
                  static_cast<ULONG>(content.size()));
  object.Load(storage);
  // Read failures are collected by the storage and asked for only here, when the object may
  // already be partly changed.
  return !storage.HasFailed();
}
