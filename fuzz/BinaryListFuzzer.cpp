// A list file in the binary form (UPersistUtils::Load of a conversion list): what loads, even in
// part, saves and loads back whole, to the same file.
#include <string>

#include "PersistSupport.h"
#include "mediadata/CVideoBatch.h"
#include "uikit/UPersistUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::InitializeForLustrex(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzz::Write("input.lxl", data, size);
  CVideoBatch batch;
  UPersistUtils::Load(input.c_str(), batch);
  const std::string saved = fuzz::File("saved.lxl");
  FUZZ_CHECK(UPersistUtils::Save(saved.c_str(), batch));
  CVideoBatch again;
  FUZZ_CHECK(UPersistUtils::Load(saved.c_str(), again));
  FUZZ_CHECK(again.GetFileCount() == batch.GetFileCount());
  const std::string twice = fuzz::File("twice.lxl");
  FUZZ_CHECK(UPersistUtils::Save(twice.c_str(), again));
  FUZZ_CHECK(fuzz::Read(twice) == fuzz::Read(saved));
  return 0;
}
