// A list file in the ini form (CRegistryPersistStorage, section "Settings"), seeded with the saved
// lists of the golden tests: what loads saves (Commit is true) and loads back to the same file.
#include <string>

#include "PersistSupport.h"
#include "mediadata/CVideoBatch.h"
#include "uikit/CRegistryPersistStorage.h"

namespace {

void Load(CVideoBatch& batch, const std::string& path) {
  CRegistryPersistStorage storage("Settings", path.c_str());
  batch.Load(storage);
}

bool Save(const CVideoBatch& batch, const std::string& path) {
  CRegistryPersistStorage storage("Settings", path.c_str());
  batch.Save(storage);
  return storage.Commit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::InitializeForLustrex(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CVideoBatch batch;
  Load(batch, fuzz::Write("input.lxb", data, size));
  const std::string saved = fuzz::Write("saved.lxb", "", 0);
  FUZZ_CHECK(Save(batch, saved));
  CVideoBatch again;
  Load(again, saved);
  FUZZ_CHECK(again.GetFileCount() == batch.GetFileCount());
  for (int i = 0; i < batch.GetFileCount(); ++i)
    FUZZ_CHECK(again.GetFile(i)->GetInputFile().GetFilePath() == batch.GetFile(i)->GetInputFile().GetFilePath());
  const std::string twice = fuzz::Write("twice.lxb", "", 0);
  FUZZ_CHECK(Save(again, twice));
  FUZZ_CHECK(fuzz::Read(twice) == fuzz::Read(saved));
  return 0;
}
