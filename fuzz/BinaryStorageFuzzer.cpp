// Any object in the binary form (CPersistObject::LoadComplete of every registered class): what
// loads, even in part, saves and loads back to the same bytes.
#include <memory>
#include <string>

#include "PersistSupport.h"
#include "enginebase/CPersistObject.h"
#include "enginebase/CPersistStorage.h"
#include "mediadata/CVideoBatch.h"

namespace {

std::unique_ptr<CPersistObject> Loaded(const std::string& bytes, bool& failed) {
  CPersistStorage storage;
  storage.SetData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<ULONG>(bytes.size()));
  std::unique_ptr<CPersistObject> object(CPersistObject::LoadComplete(storage));
  failed = storage.HasFailed();
  return object;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const CVideoBatch linked;  // the media classes register themselves with their library
  return fuzz::InitializeForLustrex();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool failed = false;
  const std::unique_ptr<CPersistObject> object =
      Loaded(std::string(reinterpret_cast<const char*>(data), size), failed);
  if (!object) return 0;
  const std::string once = fuzz::Stream(*object);
  const std::unique_ptr<CPersistObject> again = Loaded(once, failed);
  FUZZ_CHECK(again && !failed);
  FUZZ_CHECK(fuzz::Stream(*again) == once);
  return 0;
}
