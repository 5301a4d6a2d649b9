// Writes the seeds of the binary harnesses into <corpus folder>/<harness>/: the golden list files
// of the tests (ini form) converted to the binary form, and a filter mapper record.
// usage: MakeSeeds <corpus folder> <golden ini list>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PersistSupport.h"
#include "dshow/UFilterRegistration.h"
#include "mediadata/CVideoBatch.h"
#include "uikit/CRegistryPersistStorage.h"
#include "uikit/UPersistUtils.h"

namespace {

void WriteSeed(const std::string& folder, const std::string& harness, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(folder + "/" + harness);
  std::ofstream(folder + "/" + harness + "/" + name, std::ios::binary) << bytes;
}

std::string FilterRecord() {
  const REGPINTYPES types[] = {{&GUID_NULL, &GUID_NULL}};
  WCHAR input[] = u"Input", output[] = u"Output";
  const REGFILTERPINS pins[] = {{input, FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, types},
                                {output, FALSE, TRUE, FALSE, TRUE, &CLSID_NULL, u"In", 1, types}};
  return UFilterRegistration::EncodeFilterData({1, 0x200000, 2, pins});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <corpus folder> <golden ini list>...\n", argv[0]);
    return 2;
  }
  fuzz::InitializeForLustrex();
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    CVideoBatch batch;
    {
      CRegistryPersistStorage storage("Settings", argv[i]);
      batch.Load(storage);
    }
    const std::string name = std::filesystem::path(argv[i]).stem().string() + ".bin";
    const std::string converted = fuzz::File(name);
    if (!UPersistUtils::Save(converted.c_str(), batch)) return 1;
    WriteSeed(folder, "BinaryListFuzzer", name, fuzz::Read(converted));
    WriteSeed(folder, "BinaryStorageFuzzer", name, fuzz::Stream(batch));
    WriteSeed(folder, "StorageLoadsFuzzer", name, fuzz::Stream(batch));
  }
  WriteSeed(folder, "FilterRecordsFuzzer", "two-pins.bin", FilterRecord());
  return 0;
}
