// Class ids in the registry form: a text is read only when it is one whole GUID, and what is read
// writes back as the same text (upper case).
#include <cctype>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "com/Guid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<GUID> guid = GuidFromString(text);
  if (!guid) return 0;
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  FUZZ_CHECK(GuidToString(*guid) == upper);
  FUZZ_CHECK(GuidFromString(GuidToString(*guid)) == guid);
  return 0;
}
