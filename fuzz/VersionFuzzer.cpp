// The version calls on any file: a record is found only whole and signed. At start, the harness's
// own record must be found: the sanitizers must not pad it out of the reader's sight.
#include <unistd.h>

#include <climits>
#include <string>

#include "FuzzSupport.h"
#include "win32/Version.h"

namespace {

void ReadRecord(const std::string& path, bool expectRecord) {
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  FUZZ_CHECK(handle == 0 && (size == 0 || size == sizeof(VS_FIXEDFILEINFO)));
  if (expectRecord) FUZZ_CHECK(size != 0);
  if (!size) return;
  VS_FIXEDFILEINFO record{};
  FUZZ_CHECK(GetFileVersionInfoA(path.c_str(), 0, sizeof record, &record));
  LPVOID value = nullptr;
  UINT length = 0;
  FUZZ_CHECK(VerQueryValueA(&record, "\\", &value, &length) && value == &record && length == sizeof record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseTemporaryFolders();
  char self[PATH_MAX] = {};
  FUZZ_CHECK(readlink("/proc/self/exe", self, sizeof self - 1) > 0);
  ReadRecord(self, true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadRecord(fuzz::Write("input.so", data, size), false);
  return 0;
}
