// The ini reader and writer on any file: reads are cut to the buffer and terminated in it, and a
// value that was read and written back reads back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "win32/Profile.h"

namespace {

std::string ReadValue(const char* section, const char* key, DWORD size, const std::string& path) {
  std::vector<char> buffer(size, '\x7F');
  const DWORD copied = GetPrivateProfileStringA(section, key, "(default)", buffer.data(), size, path.c_str());
  FUZZ_CHECK(copied < size && buffer[copied] == '\0' && std::strlen(buffer.data()) == copied);
  return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(32);
  const std::string key = input.ConsumeRandomLengthString(32);
  const auto bufferSize = input.ConsumeIntegralInRange<DWORD>(1, 300);
  const std::string content = input.ConsumeRemainingBytesAsString();
  const std::string path = fuzz::Write("input.ini", content.data(), content.size());

  const std::string value = ReadValue(section.c_str(), key.c_str(), bufferSize, path);
  GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, path.c_str());
  if (WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()))
    FUZZ_CHECK(ReadValue(section.c_str(), key.c_str(), 1024, path) == value);
  return 0;
}
