// Every Load of both storages, the binary stream and the ini form, in an order the input chooses,
// over stored bytes the input gives: no read beyond a buffer, texts always terminated inside it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PersistSupport.h"
#include "enginebase/CHandle.h"
#include "enginebase/CPersistStorage.h"
#include "mfc/CString.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistUtils.h"

namespace {

// A buffer of exactly capacity bytes, so that the sanitizer sees a write past it.
void LoadText(CPersistStorage& storage, ULONG capacity) {
  std::vector<char> text(capacity, '\x7F');
  storage.Load(text.data(), capacity);
  if (capacity) FUZZ_CHECK(std::memchr(text.data(), '\0', capacity) != nullptr);
}

void LoadBytes(CPersistStorage& storage, ULONG count) {
  std::vector<unsigned char> bytes(count);
  storage.Load(bytes.data(), count);
}

template <typename T>
void LoadValue(CPersistStorage& storage) {
  T value{};
  storage.Load(value);
}

void RunLoad(CPersistStorage& storage, std::uint8_t op) {
  const ULONG size = op >> 4;  // 0 to 15: texts and raw reads of small buffers
  switch (op & 15) {
    case 0: LoadValue<LONG>(storage); break;
    case 1: LoadValue<ULONG>(storage); break;
    case 2: LoadValue<short>(storage); break;
    case 3: LoadValue<unsigned short>(storage); break;
    case 4: LoadValue<bool>(storage); break;
    case 5: LoadValue<char>(storage); break;
    case 6: LoadValue<unsigned char>(storage); break;
    case 7: LoadValue<float>(storage); break;
    case 8: LoadValue<double>(storage); break;
    case 9: {
      CHandle handle;
      storage.Load(handle);
      FUZZ_CHECK(handle.GetSize() == 0 || handle.GetBuffer() != nullptr);
      break;
    }
    case 10: LoadText(storage, size); break;
    case 11: LoadBytes(storage, size); break;
    case 12: {
      CString text;
      UPersistUtils::Load(storage, text);
      break;
    }
    case 13: storage.ResetLoad(size & 1); break;
    default: {
      LONG value = 0;
      storage.Load(&value);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::InitializeForLustrex(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool ini = input.ConsumeBool();
  const std::vector<std::uint8_t> ops = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 64));
  const std::string stored = input.ConsumeRemainingBytesAsString();
  std::unique_ptr<CPersistStorage> storage;
  if (ini) {
    storage = std::make_unique<CRegistryPersistStorage>(
        "Settings", fuzz::Write("stored.ini", stored.data(), stored.size()).c_str());
  } else {
    storage = std::make_unique<CPersistStorage>();
    storage->SetData(reinterpret_cast<const unsigned char*>(stored.data()), static_cast<ULONG>(stored.size()));
  }
  for (const std::uint8_t op : ops) RunLoad(*storage, op);
  return 0;
}
